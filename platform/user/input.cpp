/*
 * Forwards host input events to the input router's single instance, and idle waits and queue
 * retirement to the message queue registry's single instance.
 */
#include "user/host_link.h"

#include "user/input_router.h"
#include "user/message_queue_registry.h"

namespace mullion {

void inject_input(const InputEvent& event) {
    InputRouter::instance().inject(event);
}

bool wait_until_idle(IdleKind kind, std::chrono::milliseconds timeout) {
    return MessageQueueRegistry::instance().wait_until_idle(kind, timeout);
}

void retire_current_thread_queue() {
    MessageQueueRegistry::instance().retire_current_thread_queue();
}

} // namespace mullion
