// The clipboard: one per desktop, opened by one thread at a time. Data handed to
// SetClipboardData belongs to the clipboard from then on and is freed when it is emptied.
// Formats are listed in the order they were put on it.
#include "user/host_link.h"

#include "windows.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace mullion {
namespace {

// The desktop's single clipboard, guarded by mutex. open_thread is 0 while it is closed. opener is
// the window passed to OpenClipboard and becomes owner only through EmptyClipboard. data holds at
// most one handle per format, in the order formats were first set.
struct Clipboard {
    std::mutex mutex;
    DWORD open_thread = 0;
    HWND opener = nullptr;
    HWND owner = nullptr;
    std::vector<std::pair<UINT, HANDLE>> data;
    // CF_TEXT was put on the clipboard since it was opened.
    bool text_set = false;

    // Frees every non-null handle held and forgets all formats, so memory handed over through
    // SetClipboardData ends here.
    void free_data() {
        for (auto& [format, handle] : data)
            if (handle)
                GlobalFree(handle);
        data.clear();
    }

    // Returns a pointer into data that is valid only until data next grows or is cleared, or null
    // for a format never set.
    HANDLE* slot(UINT format) {
        const auto found = std::find_if(data.begin(), data.end(), [format](const auto& entry) {
            return entry.first == format;
        });
        return found == data.end() ? nullptr : &found->second;
    }
};

Clipboard& clipboard() {
    // The clipboard is never destroyed, so it stays usable from code that runs during static
    // destruction at exit.
    static Clipboard* const board = new Clipboard;
    return *board;
}

std::atomic<ClipboardTextListener>& text_listener() {
    static std::atomic<ClipboardTextListener> listener{nullptr};
    return listener;
}

// True when the calling thread has the clipboard open; sets the documented error otherwise.
bool opened_by_caller(Clipboard& board) {
    if (board.open_thread == GetCurrentThreadId())
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

// The text of a CF_TEXT block, which need not be terminated within the block.
std::string block_text(HANDLE block) {
    std::string text;
    if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
        // strnlen stops at the end of the block when no zero lies inside it. A 4-byte block
        // holding abcd gives abcd; an 8-byte block holding abc and a zero gives abc.
        text.assign(bytes, strnlen(bytes, GlobalSize(block)));
        GlobalUnlock(block);
    }
    return text;
}

} // namespace

void set_clipboard_text_listener(ClipboardTextListener listener) {
    text_listener().store(listener);
}

std::string host_text_to_clipboard(std::string_view host_text) {
    std::string text;
    text.reserve(host_text.size());
    for (size_t i = 0; i < host_text.size(); ++i) {
        // A lone LF gets a CR in front and an existing CR LF is kept, so "a LF b CR LF c" becomes
        // "a CR LF b CR LF c".
        if (host_text[i] == '\n' && (i == 0 || host_text[i - 1] != '\r'))
            text += '\r';
        text += host_text[i];
    }
    return text;
}

std::string clipboard_text_to_host(std::string_view text) {
    std::string host_text;
    host_text.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            host_text += text[i];
    return host_text;
}

void set_clipboard_text_from_host(std::string_view host_text) {
    const std::string text = host_text_to_clipboard(host_text);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block)
        return;
    // The terminating zero is copied too, so a reader of the block finds the end inside it.
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    Clipboard& board = clipboard();
    std::lock_guard lock(board.mutex);
    // While any thread has the clipboard open, the host text is dropped and its new block freed.
    if (board.open_thread) {
        GlobalFree(block);
        return;
    }
    // Host text replaces every format and leaves no owner window. The listener is not called here,
    // because only CloseClipboard calls it.
    board.free_data();
    board.owner = nullptr;
    board.data.emplace_back(CF_TEXT, block);
}

} // namespace mullion

using namespace mullion;

BOOL WINAPI OpenClipboard(HWND hWndNewOwner) {
    Clipboard& board = clipboard();
    std::lock_guard lock(board.mutex);
    // The thread that already has the clipboard open may open it again. This replaces opener and
    // restarts text tracking.
    if (board.open_thread && board.open_thread != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    board.open_thread = GetCurrentThreadId();
    board.opener = hWndNewOwner;
    board.text_set = false;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
    Clipboard& board = clipboard();
    std::optional<std::string> new_text;
    {
        std::lock_guard lock(board.mutex);
        if (!opened_by_caller(board))
            return FALSE;
        board.open_thread = 0;
        board.opener = nullptr;
        // The CF_TEXT block is converted while the lock is held. The listener runs only after the
        // lock is released, so a listener that calls clipboard functions does not lock the mutex
        // twice.
        if (board.text_set && text_listener().load())
            if (HANDLE* text = board.slot(CF_TEXT); text && *text)
                new_text = clipboard_text_to_host(block_text(*text));
        board.text_set = false;
    }
    if (new_text)
        if (ClipboardTextListener listener = text_listener().load())
            listener(*new_text);
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    Clipboard& board = clipboard();
    std::lock_guard lock(board.mutex);
    if (!opened_by_caller(board))
        return FALSE;
    board.free_data();
    // Emptying makes the window that opened the clipboard its owner.
    board.owner = board.opener;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem) {
    Clipboard& board = clipboard();
    std::lock_guard lock(board.mutex);
    if (!opened_by_caller(board))
        return nullptr;
    // Setting a format again frees its previous handle unless it is the same handle. A null hMem
    // is stored as that format's handle.
    if (HANDLE* slot = board.slot(uFormat)) {
        if (*slot && *slot != hMem)
            GlobalFree(*slot);
        *slot = hMem;
    } else {
        board.data.emplace_back(uFormat, hMem);
    }
    // Only a non-null CF_TEXT handle causes the listener to be called at CloseClipboard.
    if (uFormat == CF_TEXT && hMem)
        board.text_set = true;
    return hMem;
}

HANDLE WINAPI GetClipboardData(UINT uFormat) {
    Clipboard& board = clipboard();
    std::lock_guard lock(board.mutex);
    if (!opened_by_caller(board))
        return nullptr;
    const HANDLE* slot = board.slot(uFormat);
    return slot ? *slot : nullptr;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    Clipboard& board = clipboard();
    std::lock_guard lock(board.mutex);
    // Unlike GetClipboardData, this works without the clipboard being open. A format stored with a
    // null handle counts as unavailable.
    const HANDLE* slot = board.slot(format);
    return slot && *slot;
}

HWND WINAPI GetClipboardOwner(void) {
    Clipboard& board = clipboard();
    std::lock_guard lock(board.mutex);
    return board.owner;
}

int WINAPI CountClipboardFormats(void) {
    Clipboard& board = clipboard();
    std::lock_guard lock(board.mutex);
    // Formats stored with null handles are counted too.
    return int(board.data.size());
}

UINT WINAPI EnumClipboardFormats(UINT format) {
    Clipboard& board = clipboard();
    std::lock_guard lock(board.mutex);
    if (!opened_by_caller(board))
        return 0;
    // The error is cleared first so that a 0 at the end of the list can be told apart from a
    // failure.
    SetLastError(ERROR_SUCCESS);
    size_t next = 0;
    if (format != 0) {
        const auto current =
            std::find_if(board.data.begin(), board.data.end(),
                         [format](const auto& entry) { return entry.first == format; });
        if (current == board.data.end())
            return 0;
        // Example with CF_TEXT stored before CF_BITMAP: format 0 gives CF_TEXT, CF_TEXT gives
        // CF_BITMAP, and CF_BITMAP or any format not stored gives 0.
        next = size_t(current - board.data.begin()) + 1;
    }
    return next < board.data.size() ? board.data[next].first : 0;
}
