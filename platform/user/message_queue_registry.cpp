/*
 * Keeps one shared MessageQueue per thread id in a map guarded by queue_lock(), along with a
 * condition variable that idle waiters block on. A queue enters the map in one of three ways: the
 * thread observer adds it when a thread is created, current_thread_queue makes it on first use, or
 * the observer's third callback forces that first use. A thread_local attachment caches the
 * calling thread's pointer, so later lookups skip the lock. At thread exit the attachment's
 * destructor removes the queue, or retire_current_thread_queue removes it earlier. Either way
 * remove_current_thread_queue calls release_senders_locked, erases the entry and wakes every
 * waiter so that idle conditions are evaluated again.
 */
#include "user/message_queue_registry.h"

#include "kernel/thread_observer.h"

#include <utility>

namespace mullion {

namespace {

// Ties a thread's queue to the thread's lifetime: the queue is removed when the thread exits.
struct QueueAttachment {
    std::shared_ptr<MessageQueue> queue;
    // Runs at thread exit; after retire_current_thread_queue the pointer is already null, so the
    // queue is not removed a second time.
    ~QueueAttachment() {
        if (queue)
            MessageQueueRegistry::instance().remove_current_thread_queue(queue);
    }
};

// One instance per thread, so each thread has its own cached pointer and its own destructor run at
// exit.
thread_local QueueAttachment t_attachment;

// Threads made by CreateThread get their queues from the start (see add_queue_for_new_thread).
const bool g_observing_threads = [] {
    // Installed once, while this variable's initializer runs during static initialization. The
    // callbacks forward a new thread's id and an unstarted thread's id, and the third makes the
    // queue of whichever thread invokes it.
    set_thread_observer(ThreadObserver{
        [](DWORD thread_id) {
            MessageQueueRegistry::instance().add_queue_for_new_thread(thread_id);
        },
        [](DWORD thread_id) {
            MessageQueueRegistry::instance().remove_queue_of_unstarted_thread(thread_id);
        },
        [] { MessageQueueRegistry::instance().current_thread_queue(); }});
    return true;
}();

} // namespace

MessageQueueRegistry& MessageQueueRegistry::instance() {
    // Never destroyed: threads still exiting may remove their queues after static
    // destruction began.
    static MessageQueueRegistry* registry = new MessageQueueRegistry;
    return *registry;
}

std::shared_ptr<MessageQueue> MessageQueueRegistry::current_thread_queue() {
    if (!t_attachment.queue) {
        std::lock_guard lock(queue_lock());
        // operator[] inserts a null entry when the id is absent; a queue already placed there by
        // add_queue_for_new_thread is reused rather than replaced.
        auto& queue = m_queues[GetCurrentThreadId()];
        if (!queue)
            queue = std::make_shared<MessageQueue>(GetCurrentThreadId());
        t_attachment.queue = queue;
    }
    return t_attachment.queue;
}

void MessageQueueRegistry::add_queue_for_new_thread(DWORD thread_id) {
    std::lock_guard lock(queue_lock());
    // emplace leaves an existing entry for the id untouched, so a queue made earlier is kept.
    m_queues.emplace(thread_id, std::make_shared<MessageQueue>(thread_id));
}

void MessageQueueRegistry::remove_queue_of_unstarted_thread(DWORD thread_id) {
    std::lock_guard lock(queue_lock());
    // Erasing an id with no entry does nothing; waiters are still woken, since a queue that
    // counted as busy may now be gone.
    m_queues.erase(thread_id);
    notify_idle_locked();
}

std::shared_ptr<MessageQueue> MessageQueueRegistry::current_thread_queue_if_any() const {
    return t_attachment.queue;
}

std::shared_ptr<MessageQueue> MessageQueueRegistry::find_locked(DWORD thread_id) const {
    auto found = m_queues.find(thread_id);
    return found == m_queues.end() ? nullptr : found->second;
}

void MessageQueueRegistry::remove_current_thread_queue(const std::shared_ptr<MessageQueue>& queue) {
    std::lock_guard lock(queue_lock());
    // Done under the same lock as the erase, so find_locked under that lock cannot return the
    // queue after its senders were released.
    queue->release_senders_locked();
    m_queues.erase(queue->thread_id());
    notify_idle_locked();
}

void MessageQueueRegistry::retire_current_thread_queue() {
    // exchange clears the cached pointer first, so the attachment's destructor later finds null
    // and does nothing; a thread that never had a queue does nothing here either.
    if (auto queue = std::exchange(t_attachment.queue, nullptr))
        remove_current_thread_queue(queue);
}

bool MessageQueueRegistry::all_idle_locked(IdleKind kind, DWORD calling_thread) const {
    for (const auto& [thread_id, queue] : m_queues) {
        // The waiting thread retrieves nothing while it waits: only its queue's contents count.
        const IdleKind required = thread_id == calling_thread ? IdleKind::QueuesEmpty : kind;
        // The calling thread's queue only has to be empty, while every other queue has to be idle
        // in the requested kind; the first queue that fails ends the scan.
        if (thread_id == calling_thread ? !queue->empty_locked() : !queue->idle_locked(required))
            return false;
    }
    // An empty map counts as idle.
    return true;
}

bool MessageQueueRegistry::wait_until_idle(IdleKind kind, std::chrono::milliseconds timeout) {
    const DWORD calling_thread = GetCurrentThreadId();
    std::unique_lock lock(queue_lock());
    // The predicate is checked before the first wait and after each notify_idle_locked; the result
    // is false only when the timeout passes with the condition still false.
    return m_idle_changed.wait_for(lock, timeout,
                                   [&] { return all_idle_locked(kind, calling_thread); });
}

} // namespace mullion
