/*
 * Looks up message-map entries along the base-class chain in two ways. Plain messages match on the
 * message number alone. Commands and notifications must match the notification code and fall
 * inside the entry's identifier range.
 */
#include "message_map.h"

namespace framework {

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message) {
    return FindEntryInChain(map, [message](const MessageMapEntry& entry) {
        // WM_COMMAND is refused here even when an entry carries it, so a command entry is found
        // only through FindCommandEntry, with its code and range.
        return entry.nMessage == message && message != WM_COMMAND;
    });
}

const MessageMapEntry* FindCommandEntry(const MessageMap* map, UINT nCode, UINT nID) {
    return FindEntryInChain(map, [nCode, nID](const MessageMapEntry& entry) {
        return entry.nMessage == WM_COMMAND && entry.nCode == nCode && nID >= entry.nID &&
               nID <= entry.nLastID;
    });
}

} // namespace framework
