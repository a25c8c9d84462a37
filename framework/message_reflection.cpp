/*
 * Finds a control's entry for a reflected message along its map chain. For WM_COMMAND the entry
 * must also carry the notification code.
 */
#include "message_reflection.h"

namespace framework {

const MessageMapEntry* FindReflectedEntry(const MessageMap* map, UINT reflectedMessage,
                                          UINT nCode) {
    const bool is_command = reflectedMessage == WM_REFLECT_BASE + WM_COMMAND;
    return FindEntryInChain(map, [=](const MessageMapEntry& entry) {
        // For every other reflected message nCode plays no part, because those entries store 0
        // there.
        return entry.nMessage == reflectedMessage && (!is_command || entry.nCode == nCode);
    });
}

} // namespace framework
