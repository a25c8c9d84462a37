#pragma once

// The log of the messages test windows receive, shared by the window, menu, message-queue and
// control tests, and a matcher that compares what was logged with an expected sequence whose
// entries may be optional, may name the window (the parent or the child) they must reach, and
// may name the notification code a WM_COMMAND or WM_NOTIFY carries.
#include "windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace message_logging {

// What a recorder keeps beside the message itself (most keep nothing); its fields read as the
// logged message's own.
struct NoDetail {};

template <class Detail> struct LoggedMessage : Detail {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    // The notification code of a WM_COMMAND (the high word of wParam) or a WM_NOTIFY (the
    // NMHDR's code, read while the structure exists); 0 for other messages.
    UINT code = 0;
    DWORD thread_id = 0;
};

// Flags of an expected entry. An Optional entry may be missing. CheckWParam, CheckLParam and
// CheckCode compare the named part; Parent and Child require the message to reach that window.
enum : unsigned {
    Optional = 1,
    CheckWParam = 2,
    CheckLParam = 4,
    CheckCode = 8,
    Parent = 16,
    Child = 32,
};

struct Expected {
    UINT message;
    unsigned flags = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    UINT code = 0;
};

// The windows the Parent and Child flags stand for.
struct Windows {
    HWND parent = nullptr;
    HWND child = nullptr;
};

inline UINT notification_code(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND)
        return HIWORD(wparam);
    if (message == WM_NOTIFY && lparam)
        return reinterpret_cast<const NMHDR*>(lparam)->code;
    return 0;
}

template <class Detail>
bool entry_matches(const LoggedMessage<Detail>& logged, const Expected& expected,
                   const Windows& windows) {
    const unsigned f = expected.flags;
    return logged.message == expected.message &&
           (!(f & CheckWParam) || logged.wparam == expected.wparam) &&
           (!(f & CheckLParam) || logged.lparam == expected.lparam) &&
           (!(f & CheckCode) || logged.code == expected.code) &&
           (!(f & Parent) || logged.hwnd == windows.parent) &&
           (!(f & Child) || logged.hwnd == windows.child);
}

template <class Detail> std::string describe(const LoggedMessage<Detail>& logged) {
    std::ostringstream out;
    out << "0x" << std::hex << logged.message << " to 0x" << reinterpret_cast<UINT_PTR>(logged.hwnd)
        << " (wParam 0x" << logged.wparam << ", lParam 0x" << logged.lparam << ", code 0x"
        << logged.code << ")";
    return out.str();
}

inline std::string describe(const Expected& expected) {
    std::ostringstream out;
    out << "0x" << std::hex << expected.message;
    if (expected.flags & CheckCode)
        out << " with code 0x" << expected.code;
    if (expected.flags & Parent)
        out << " to the parent";
    if (expected.flags & Child)
        out << " to the child";
    return out.str();
}

// Compares a log with an expected sequence, entry by entry, skipping optional entries that
// do not match; the failure names the first difference.
template <class Detail>
testing::AssertionResult match_sequence(const std::vector<LoggedMessage<Detail>>& log,
                                        const std::vector<Expected>& expected,
                                        const Windows& windows = {}) {
    size_t e = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        while (e < expected.size() && !entry_matches(log[i], expected[e], windows) &&
               (expected[e].flags & Optional))
            ++e;
        if (e == expected.size())
            return testing::AssertionFailure()
                   << "unexpected message " << describe(log[i]) << " at position " << i;
        if (!entry_matches(log[i], expected[e], windows))
            return testing::AssertionFailure() << "position " << i << ": got " << describe(log[i])
                                               << ", expected " << describe(expected[e]);
        ++e;
    }
    for (; e < expected.size(); ++e) {
        if (!(expected[e].flags & Optional))
            return testing::AssertionFailure() << "missing message " << describe(expected[e])
                                               << " after " << log.size() << " messages";
    }
    return testing::AssertionSuccess();
}

// Messages in the order they arrived, from any thread.
template <class Detail = NoDetail> class MessageLog {
public:
    using Entry = LoggedMessage<Detail>;

    void record(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, Detail detail = {}) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(Entry{std::move(detail), hwnd, message, wparam, lparam,
                                  notification_code(message, wparam, lparam),
                                  GetCurrentThreadId()});
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

    std::vector<Entry> entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    size_t size() const {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }
    Entry operator[](size_t index) const {
        std::lock_guard lock(m_mutex);
        return m_entries.at(index);
    }
    // The entries whose message number is in the list.
    std::vector<Entry> of(std::vector<UINT> messages) const {
        std::vector<Entry> found;
        for (const Entry& entry : entries())
            if (std::find(messages.begin(), messages.end(), entry.message) != messages.end())
                found.push_back(entry);
        return found;
    }
    std::vector<UINT> numbers() const {
        std::vector<UINT> result;
        for (const Entry& entry : entries())
            result.push_back(entry.message);
        return result;
    }
    size_t count(UINT message) const { return of({message}).size(); }

    testing::AssertionResult matches(const std::vector<Expected>& expected,
                                     const Windows& windows = {}) const {
        return match_sequence(entries(), expected, windows);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

} // namespace message_logging
