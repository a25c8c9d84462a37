// The Open and Save As dialogs behind GetOpenFileNameA and GetSaveFileNameA, built in memory
// and run by the dialog manager.
#include "controls/file_dialog.h"

#include "user/dialog_manager.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace mullion {

namespace {

// Builds one child item of the in-memory template. WS_CHILD | WS_VISIBLE are always added to the
// given style, coordinates are dialog units narrowed to short, and the text goes in as a name
// resource id.
DialogItemTemplate control(WORD class_ordinal, const char* text, DWORD style, int id, int x, int y,
                           int cx, int cy) {
    DialogItemTemplate item;
    item.window_class = ResourceId::from_ordinal(class_ordinal);
    item.title = ResourceId::from_name(text);
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.id = DWORD(id);
    item.x = short(x);
    item.y = short(y);
    item.cx = short(cx);
    item.cy = short(cy);
    return item;
}

// The ordinals a dialog template gives the predefined control classes.
constexpr WORD button_ordinal = 0x0080;
constexpr WORD edit_ordinal = 0x0081;
constexpr WORD static_ordinal = 0x0082;
constexpr WORD list_box_ordinal = 0x0083;

// Left column: file name edit, then the file list; right of it: directory label and directory
// list; along the bottom: the filter list; far right: OK and Cancel. Labels use id -1 because
// nothing looks them up. The other ids are the ones on_init, fill_lists and on_command address.
DialogTemplate file_dialog_template() {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    dialog.cx = 264;
    dialog.cy = 134;
    dialog.has_font = true;
    dialog.point_size = 8;
    dialog.face = "MS Sans Serif";
    auto& items = dialog.items;
    items.push_back(control(static_ordinal, "File &name:", SS_LEFT, -1, 6, 6, 90, 9));
    items.push_back(control(edit_ordinal, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP,
                            FileDialog::file_name_edit_id, 6, 16, 96, 12));
    // LBS_SORT keeps names in order, and LBS_NOTIFY makes the list send the LBN_SELCHANGE and
    // LBN_DBLCLK codes that on_command reacts to.
    items.push_back(control(list_box_ordinal, "",
                            LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                            FileDialog::file_list_id, 6, 32, 96, 68));
    items.push_back(
        control(static_ordinal, "&Directories:", SS_LEFT | WS_GROUP, -1, 110, 6, 92, 9));
    // SS_NOPREFIX lets an '&' in a directory path show as itself instead of marking a mnemonic.
    items.push_back(control(static_ordinal, "", SS_LEFT | SS_NOPREFIX,
                            FileDialog::directory_label_id, 110, 18, 92, 9));
    items.push_back(control(list_box_ordinal, "",
                            LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                            FileDialog::directory_list_id, 110, 32, 92, 68));
    items.push_back(
        control(static_ordinal, "List files of &type:", SS_LEFT | WS_GROUP, -1, 6, 104, 96, 9));
    // The filter list is not sorted, so row i stays entry i of m_filter; on_command depends on
    // this to map a selection back to an entry.
    items.push_back(control(list_box_ordinal, "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                            FileDialog::filter_list_id, 6, 114, 196, 16));
    items.push_back(control(button_ordinal, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK,
                            208, 6, 50, 14));
    items.push_back(
        control(button_ordinal, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 208, 24, 50, 14));
    return dialog;
}

// True for a drive-qualified path (second character ':', which includes "C:x") or one starting
// with a separator. accept_text passes such text to full_path as it is instead of joining it to
// m_directory.
bool is_absolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') ||
           (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// When GetFullPathNameA fails, or the result would not fit in MAX_PATH (it then returns the size
// needed, at least MAX_PATH), the input comes back unchanged.
std::string full_path(const std::string& path) {
    char buffer[MAX_PATH] = {};
    LPSTR file_part = nullptr;
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, &file_part);
    return length > 0 && length < MAX_PATH ? std::string(buffer) : path;
}

// A separator is added only when the directory lacks one, so "C:\" and "a" give "C:\a". An empty
// directory gives "\a".
std::string join(const std::string& directory, const std::string& name) {
    if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
        return directory + name;
    return directory + "\\" + name;
}

DWORD attributes_of(const std::string& path) {
    return GetFileAttributesA(path.c_str());
}

// A missing path has INVALID_FILE_ATTRIBUTES and counts as not a directory; exists is true for
// files and directories alike.
bool is_directory(const std::string& path) {
    const DWORD attributes = attributes_of(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::string& path) {
    return attributes_of(path) != INVALID_FILE_ATTRIBUTES;
}

// Gives the index where the last component starts: just past the last '\' or '/', else 2 for a
// drive prefix like "C:foo", else 0. For "C:\dir\a.txt" it is 7.
size_t name_offset(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? (path.size() >= 2 && path[1] == ':' ? 2 : 0)
                                          : separator + 1;
}

// The directory part of a full path, with its separator for a root ("C:\").
std::string parent_of(const std::string& path) {
    const size_t offset = name_offset(path);
    if (offset == 0)
        return std::string();
    std::string parent = path.substr(0, offset);
    // The trailing separator is dropped except on a three-character root. "C:\dir\a" gives
    // "C:\dir", "C:\a" gives "C:\", and "C:\" maps to itself, which fill_lists uses to spot a
    // root.
    if (parent.size() > 3 && (parent.back() == '\\' || parent.back() == '/'))
        parent.pop_back();
    return parent;
}

} // namespace

FileDialog::FileDialog(OPENFILENAMEA& request, Kind kind)
    : m_request(request), m_kind(kind), m_filter(FileFilter::parse(request.lpstrFilter)) {
    // nFilterIndex is 1-based. Zero or a value beyond the parsed entries leaves m_filter_index as
    // the class initialises it.
    if (request.nFilterIndex >= 1 && request.nFilterIndex <= m_filter.entries().size())
        m_filter_index = request.nFilterIndex - 1;
}

// Rejects a struct of the wrong size or a missing file buffer, setting m_error and returning
// FALSE. It then picks the starting directory, builds the dialog and runs it modally. TRUE comes
// back only when the dialog ended with IDOK.
BOOL FileDialog::run() {
    if (m_request.lStructSize != sizeof(OPENFILENAMEA) &&
        m_request.lStructSize != OPENFILENAME_SIZE_VERSION_400A) {
        m_error = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!m_request.lpstrFile || m_request.nMaxFile == 0) {
        m_error = CDERR_INITIALIZATION;
        return FALSE;
    }
    // The starting directory: the one asked for, else that of the suggested file, else the
    // current one.
    std::string suggestion(m_request.lpstrFile, strnlen(m_request.lpstrFile, m_request.nMaxFile));
    std::string directory;
    if (m_request.lpstrInitialDir && *m_request.lpstrInitialDir)
        directory = m_request.lpstrInitialDir;
    else if (const size_t offset = name_offset(suggestion); offset > 0)
        directory = suggestion.substr(0, offset);
    // An empty choice becomes ".", which full_path resolves to the current directory.
    m_directory = full_path(directory.empty() ? std::string(".") : directory);
    // A starting directory that does not exist, or is a file, falls back to the process's current
    // directory.
    if (!is_directory(m_directory)) {
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, current);
        m_directory = current;
    }

    // The dialog is owned by the top-level ancestor of hwndOwner, not by a child window.
    HWND owner = m_request.hwndOwner ? GetAncestor(m_request.hwndOwner, GA_ROOT) : nullptr;
    // `this` travels as the init parameter and reaches dialog_procedure as lParam of
    // WM_INITDIALOG.
    HWND dialog = create_dialog(nullptr, file_dialog_template(), owner, &dialog_procedure,
                                reinterpret_cast<LPARAM>(this), false);
    if (!dialog) {
        m_error = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    // confirm_path ends with IDCANCEL when the buffer is too small, so that case also returns
    // FALSE, with m_error left as FNERR_BUFFERTOOSMALL.
    return run_modal_dialog(dialog, owner) == IDOK ? TRUE : FALSE;
}

INT_PTR CALLBACK FileDialog::dialog_procedure(HWND dialog, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<FileDialog*>(lParam);
        // The object pointer is stored in DWLP_USER so later messages can find it. Messages that
        // arrive before WM_INITDIALOG read null and get FALSE.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        self->on_init(dialog);
        return FALSE; // the focus is set
    }
    auto* self = reinterpret_cast<FileDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!self)
        return FALSE;
    if (message == WM_COMMAND) {
        // LOWORD is the control id and HIWORD the notification code, which on_command uses to tell
        // clicks from double clicks.
        self->on_command(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

void FileDialog::on_init(HWND dialog) {
    // m_dialog is set first because every other member call addresses controls through it.
    m_dialog = dialog;
    const char* title = m_request.lpstrTitle && *m_request.lpstrTitle
                            ? m_request.lpstrTitle
                            : (m_kind == Kind::open ? "Open" : "Save As");
    SetWindowTextA(dialog, title);
    HWND filters = GetDlgItem(dialog, filter_list_id);
    for (const auto& entry : m_filter.entries())
        SendMessageA(filters, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
    // The filter rows were added in entry order, so m_filter_index selects the matching row.
    SendMessageA(filters, LB_SETCURSEL, m_filter_index, 0);

    const std::string suggestion(m_request.lpstrFile,
                                 strnlen(m_request.lpstrFile, m_request.nMaxFile));
    // The edit shows only the name part, for example "a.txt" from "C:\docs\a.txt". When lpstrFile
    // is empty or ends in a separator, it shows the current patterns, such as "*.txt".
    const std::string name = suggestion.substr(name_offset(suggestion));
    SetDlgItemTextA(dialog, file_name_edit_id,
                    name.empty() ? current_patterns().c_str() : name.c_str());
    fill_lists();
    dialog_set_focus(dialog, GetDlgItem(dialog, file_name_edit_id));
}

// Patterns typed into the edit take precedence until a new filter selection clears them. The entry
// is indexed unchecked, so m_filter_index must stay within entries().
std::string FileDialog::current_patterns() const {
    if (!m_typed_patterns.empty())
        return m_typed_patterns;
    return m_filter.entries()[m_filter_index].patterns;
}

std::string FileDialog::list_text(int list_id, int index) const {
    HWND list = GetDlgItem(m_dialog, list_id);
    // LB_GETTEXTLEN gives the length without the terminator, or a negative LB_ERR for a bad index,
    // which gives an empty string.
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length < 0)
        return std::string();
    // One extra byte holds the terminator LB_GETTEXT writes, and resize then drops it.
    std::string text(size_t(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length));
    return text;
}

// Rebuilds both lists from m_directory. Subdirectories go to the directory list as "[name]"
// whatever the filter says; files go to the file list only if they match the current patterns.
// Then come "[..]" and one "[-x-]" entry for each drive; LBS_SORT orders all of them.
void FileDialog::fill_lists() {
    HWND files = GetDlgItem(m_dialog, file_list_id);
    HWND directories = GetDlgItem(m_dialog, directory_list_id);
    SendMessageA(files, LB_RESETCONTENT, 0, 0);
    SendMessageA(directories, LB_RESETCONTENT, 0, 0);
    SetDlgItemTextA(m_dialog, directory_label_id, m_directory.c_str());

    const bool show_hidden = (m_request.Flags & OFN_FORCESHOWHIDDEN) != 0;
    const std::string patterns = current_patterns();
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(join(m_directory, "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // The enumeration's own "." and ".." are skipped; a parent entry is added separately
            // below, and only away from a root.
            if (name == "." || name == "..")
                continue;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !show_hidden)
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                const std::string entry = "[" + name + "]";
                SendMessageA(directories, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
            } else if (FileFilter::matches(patterns, name)) {
                SendMessageA(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The parent (unless at a root), then the drives.
    if (parent_of(m_directory) != m_directory && m_directory.size() > 3)
        SendMessageA(directories, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]"));
    const DWORD drives = GetLogicalDrives();
    // Bit n of the GetLogicalDrives mask is drive 'a'+n; bit 2 set gives "[-c-]", the
    // five-character shape on_command recognises.
    for (int drive = 0; drive < 26; ++drive) {
        if (drives & (1u << drive)) {
            const std::string entry = std::string("[-") + char('a' + drive) + "-]";
            SendMessageA(directories, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        }
    }
}

void FileDialog::set_directory(const std::string& directory) {
    // full_path resolves relative parts, so joining "C:\docs" with ".." would also settle on
    // "C:\".
    m_directory = full_path(directory);
    fill_lists();
}

void FileDialog::on_command(int id, int code) {
    switch (id) {
    case IDOK:
        accept_text();
        return;
    case IDCANCEL:
        EndDialog(m_dialog, IDCANCEL);
        return;
    // A single click copies the name into the edit; a double click does that and then accepts it
    // like OK.
    case file_list_id: {
        const int index = int(SendDlgItemMessageA(m_dialog, file_list_id, LB_GETCURSEL, 0, 0));
        if (index < 0)
            return;
        if (code == LBN_SELCHANGE) {
            SetDlgItemTextA(m_dialog, file_name_edit_id, list_text(file_list_id, index).c_str());
        } else if (code == LBN_DBLCLK) {
            SetDlgItemTextA(m_dialog, file_name_edit_id, list_text(file_list_id, index).c_str());
            accept_text();
        }
        return;
    }
    case directory_list_id: {
        const int index = int(SendDlgItemMessageA(m_dialog, directory_list_id, LB_GETCURSEL, 0, 0));
        // The directory list acts only on double clicks.
        if (index < 0 || code != LBN_DBLCLK)
            return;
        const std::string entry = list_text(directory_list_id, index);
        if (entry.size() == 5 && entry.compare(0, 2, "[-") == 0) {
            // The drive letter is upper-cased to form its root: "[-d-]" gives "D:\".
            set_directory(std::string(1, char(toupper(entry[2]))) + ":\\");
        } else if (entry.size() > 2) {
            // The brackets are stripped: "[..]" goes to the parent, and "[sub]" goes to
            // m_directory joined with "sub".
            const std::string name = entry.substr(1, entry.size() - 2);
            set_directory(name == ".." ? parent_of(m_directory) : join(m_directory, name));
        }
        return;
    }
    case filter_list_id:
        if (code == LBN_SELCHANGE) {
            const LRESULT index = SendDlgItemMessageA(m_dialog, filter_list_id, LB_GETCURSEL, 0, 0);
            if (index >= 0 && size_t(index) < m_filter.entries().size()) {
                m_filter_index = size_t(index);
                // Picking a filter discards typed patterns, so the selected entry's patterns
                // govern the listing.
                m_typed_patterns.clear();
                fill_lists();
            }
        }
        return;
    default:
        return;
    }
}

// The message box uses the dialog's current title (up to 255 characters) as its caption and the
// dialog as its owner.
int FileDialog::message(const std::string& text, UINT type) const {
    char title[256] = {};
    GetWindowTextA(m_dialog, title, sizeof title);
    return MessageBoxA(m_dialog, text.c_str(), title, type);
}

// Trims spaces from the edit text; empty text does nothing. Pattern text relists, a directory
// navigates, and anything else goes to confirm_path. It returns true only when confirm_path has
// ended the dialog.
bool FileDialog::accept_text() {
    char buffer[MAX_PATH] = {};
    GetDlgItemTextA(m_dialog, file_name_edit_id, buffer, sizeof buffer);
    std::string text = buffer;
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (text.empty())
        return false;

    // Relative text is joined to m_directory and then normalised: "..\a.txt" in "C:\docs" gives
    // "C:\a.txt".
    const std::string path = full_path(is_absolute(text) ? text : join(m_directory, text));
    if (FileFilter::is_pattern(text)) {
        // A pattern, possibly with a directory in front: go there and list what it matches.
        const size_t offset = name_offset(text);
        // For "C:\src\*.c", the offset is 7, the patterns become "*.c" and the directory becomes
        // "C:\src". Bare "*.c" keeps the current directory.
        m_typed_patterns = text.substr(offset);
        if (offset > 0)
            m_directory = parent_of(path);
        fill_lists();
        SetDlgItemTextA(m_dialog, file_name_edit_id, m_typed_patterns.c_str());
        return false;
    }
    if (is_directory(path)) {
        // A typed directory is entered, and the edit goes back to showing the active patterns.
        set_directory(path);
        SetDlgItemTextA(m_dialog, file_name_edit_id, current_patterns().c_str());
        return false;
    }
    if (!confirm_path(path))
        return false;
    return true;
}

bool FileDialog::confirm_path(const std::string& typed_path) {
    std::string path = typed_path;
    // The default extension goes on a name without one; Open takes the name as typed when
    // such a file exists.
    const std::string name = path.substr(name_offset(path));
    // Any dot in the name part counts as an extension, so "archive.tar" and ".profile" get no
    // default extension.
    const bool has_extension = name.find('.') != std::string::npos;
    // With lpstrDefExt "txt", Save turns "C:\notes" into "C:\notes.txt". Open does the same unless
    // "C:\notes" itself exists.
    if (!has_extension && m_request.lpstrDefExt && *m_request.lpstrDefExt &&
        !(m_kind == Kind::open && exists(path)))
        path += std::string(".") + m_request.lpstrDefExt;

    // This directory serves both the existence check below and the final SetCurrentDirectoryA.
    const std::string directory = parent_of(path);
    if ((m_request.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !is_directory(directory)) {
        message(path + "\nPath does not exist.\nCheck the path and try again.",
                MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const bool file_exists = exists(path);
    // For Open, a missing file is refused under OFN_FILEMUSTEXIST (naming only the file), is asked
    // about under OFN_CREATEPROMPT where No keeps the dialog open, and is otherwise accepted.
    if (m_kind == Kind::open && !file_exists) {
        if (m_request.Flags & OFN_FILEMUSTEXIST) {
            message(path.substr(name_offset(path)) +
                        "\nFile not found.\nCheck the file name and try again.",
                    MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if ((m_request.Flags & OFN_CREATEPROMPT) &&
            message(path + "\nThis file does not exist.\nDo you want to create it?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    if (m_kind == Kind::save && file_exists && (m_request.Flags & OFN_OVERWRITEPROMPT) &&
        message(path + " already exists.\nDo you want to replace it?",
                MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;

    // When the result does not fit, the dialog still ends, with IDCANCEL and FNERR_BUFFERTOOSMALL.
    // true tells the caller the dialog is closed.
    if (!store_result(path)) {
        m_error = FNERR_BUFFERTOOSMALL;
        EndDialog(m_dialog, IDCANCEL);
        return true;
    }
    // Unless OFN_NOCHANGEDIR is set, the process's current directory moves to the chosen file's
    // directory.
    if (!(m_request.Flags & OFN_NOCHANGEDIR))
        SetCurrentDirectoryA(directory.c_str());
    EndDialog(m_dialog, IDOK);
    return true;
}

bool FileDialog::store_result(const std::string& path) {
    // The path needs its length plus one terminator byte. A 20-character path with nMaxFile 10
    // writes 21 as a WORD, capped at 0xFFFF.
    if (path.size() + 1 > m_request.nMaxFile) {
        // The size the buffer needs goes into its first two bytes.
        if (m_request.nMaxFile >= 2) {
            const WORD needed = WORD(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(m_request.lpstrFile, &needed, sizeof needed);
        }
        return false;
    }
    std::memcpy(m_request.lpstrFile, path.c_str(), path.size() + 1);
    const size_t offset = name_offset(path);
    // nFileOffset is where the name starts: 8 for "C:\docs\a.txt".
    m_request.nFileOffset = WORD(offset);
    const size_t dot = path.find_last_of('.');
    // nFileExtension is the index after the last dot, 10 for "C:\docs\a.txt", or 0 when the only
    // dot is in a directory, as in "C:\v1.2\readme".
    m_request.nFileExtension = dot != std::string::npos && dot >= offset ? WORD(dot + 1) : WORD(0);
    if (m_request.lpstrFileTitle && m_request.nMaxFileTitle > 0)
        lstrcpynA(m_request.lpstrFileTitle, path.c_str() + offset, int(m_request.nMaxFileTitle));
    // The filter index goes back 1-based.
    m_request.nFilterIndex = DWORD(m_filter_index + 1);
    // OFN_EXTENSIONDIFFERENT is set when the extension differs from lpstrDefExt, ignoring case,
    // and cleared when it matches. It is left alone when there is no default extension or no
    // extension.
    if (m_request.lpstrDefExt && *m_request.lpstrDefExt && m_request.nFileExtension)
        m_request.Flags =
            (lstrcmpiA(path.c_str() + m_request.nFileExtension, m_request.lpstrDefExt) != 0)
                ? (m_request.Flags | OFN_EXTENSIONDIFFERENT)
                : (m_request.Flags & ~DWORD(OFN_EXTENSIONDIFFERENT));
    return true;
}

} // namespace mullion
