/*
 * Implements a shell link object that edits the contents of a shortcut file, held in m_link as a
 * ShellLinkFile, through IShellLinkA and IPersistFile. Setters change m_link and set m_dirty. Load
 * decodes a file into m_link; Save encodes m_link and writes it. Both Load and a remembering Save
 * record the file name in m_current_file and clear m_dirty. The object lives by reference count:
 * each successful QueryInterface adds a reference, and the Release that drops the count to zero
 * deletes it.
 */
#include "shell/shell_link.h"

#include "kernel/utf16_text.h"

#include <cstring>
#include <vector>

namespace mullion {

namespace {

// Links larger than this are not shortcut files.
constexpr DWORD max_link_file_size = 1 << 20;

// Copies text into a caller's buffer of cch characters, cut to fit with its terminating zero.
HRESULT copy_out(const std::string& text, LPSTR buffer, int cch) {
    // A buffer with no room even for the terminator is refused rather than written.
    if (!buffer || cch <= 0)
        return E_INVALIDARG;
    // Example: "abcdef" copied into cch 4 gives "abc" and S_OK; the truncation is not reported.
    const size_t count = std::min(text.size(), static_cast<size_t>(cch - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return S_OK;
}

HRESULT last_error_result() {
    const DWORD error = GetLastError();
    // Falls back to E_FAIL when the failing call left no error code, so a failure is never
    // reported as success.
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

uint64_t file_time_value(const FILETIME& time) {
    // Joins the two halves into the single 64-bit value m_link stores; file_time_from splits it
    // back.
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME file_time_from(uint64_t value) {
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// The last component of a Windows path.
std::string file_name_part(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    // Example: "C:\dir\app.exe" gives "app.exe"; a path with no separator is returned whole.
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

} // namespace

HRESULT ShellLink::QueryInterface(REFIID riid, void** ppvObject) {
    if (!ppvObject)
        return E_POINTER;
    // IUnknown and IShellLinkA share one pointer, and IPersist and IPersistFile share another, so
    // asking for IUnknown always gives the same pointer.
    if (riid == IID_IUnknown || riid == IID_IShellLinkA) {
        *ppvObject = static_cast<IShellLinkA*>(this);
    } else if (riid == IID_IPersistFile || riid == IID_IPersist) {
        *ppvObject = static_cast<IPersistFile*>(this);
    } else {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    // Each success hands the caller a reference that it must Release.
    AddRef();
    return S_OK;
}

ULONG ShellLink::AddRef() {
    return ++m_references;
}

ULONG ShellLink::Release() {
    const ULONG remaining = --m_references;
    // After the delete no member is touched; the local count is returned instead.
    if (remaining == 0)
        delete this;
    return remaining;
}

HRESULT ShellLink::GetPath(LPSTR pszFile, int cch, WIN32_FIND_DATAA* pfd, DWORD) {
    // The find data comes from the values recorded in the link, not from the target file as it is
    // now.
    if (pfd) {
        std::memset(pfd, 0, sizeof(*pfd));
        pfd->dwFileAttributes = m_link.file_attributes;
        pfd->ftCreationTime = file_time_from(m_link.creation_time);
        pfd->ftLastAccessTime = file_time_from(m_link.access_time);
        pfd->ftLastWriteTime = file_time_from(m_link.write_time);
        pfd->nFileSizeLow = m_link.file_size;
        const std::string name = file_name_part(m_link.target_path);
        // At most MAX_PATH - 1 characters are copied into the zeroed structure, so the name stays
        // terminated.
        std::strncpy(pfd->cFileName, name.c_str(), MAX_PATH - 1);
    }
    const HRESULT result = copy_out(m_link.target_path, pszFile, cch);
    if (FAILED(result))
        return result;
    // S_FALSE tells the caller that the call worked but no target is set.
    return m_link.target_path.empty() ? S_FALSE : S_OK;
}

// A null text is refused, leaving the field unchanged and the dirty flag as it was.
HRESULT ShellLink::set_text(std::string& field, LPCSTR text) {
    if (!text)
        return E_INVALIDARG;
    field = text;
    m_dirty = true;
    return S_OK;
}

HRESULT ShellLink::GetDescription(LPSTR pszName, int cch) {
    return copy_out(m_link.description, pszName, cch);
}

HRESULT ShellLink::SetDescription(LPCSTR pszName) {
    return set_text(m_link.description, pszName);
}

HRESULT ShellLink::GetWorkingDirectory(LPSTR pszDir, int cch) {
    return copy_out(m_link.working_directory, pszDir, cch);
}

HRESULT ShellLink::SetWorkingDirectory(LPCSTR pszDir) {
    return set_text(m_link.working_directory, pszDir);
}

HRESULT ShellLink::GetArguments(LPSTR pszArgs, int cch) {
    return copy_out(m_link.arguments, pszArgs, cch);
}

HRESULT ShellLink::SetArguments(LPCSTR pszArgs) {
    return set_text(m_link.arguments, pszArgs);
}

HRESULT ShellLink::GetHotkey(WORD* pwHotkey) {
    if (!pwHotkey)
        return E_POINTER;
    *pwHotkey = m_link.hotkey;
    return S_OK;
}

HRESULT ShellLink::SetHotkey(WORD wHotkey) {
    m_link.hotkey = wHotkey;
    m_dirty = true;
    return S_OK;
}

HRESULT ShellLink::GetShowCmd(int* piShowCmd) {
    if (!piShowCmd)
        return E_POINTER;
    *piShowCmd = static_cast<int>(m_link.show_command);
    return S_OK;
}

HRESULT ShellLink::SetShowCmd(int iShowCmd) {
    m_link.show_command = static_cast<uint32_t>(iShowCmd);
    m_dirty = true;
    return S_OK;
}

HRESULT ShellLink::GetIconLocation(LPSTR pszIconPath, int cch, int* piIcon) {
    // The index is written before the path is copied, so piIcon is set even when copy_out refuses
    // the buffer.
    if (!piIcon)
        return E_POINTER;
    *piIcon = m_link.icon_index;
    return copy_out(m_link.icon_location, pszIconPath, cch);
}

HRESULT ShellLink::SetIconLocation(LPCSTR pszIconPath, int iIcon) {
    // The index is stored even when the path is null and set_text fails; the dirty flag is set
    // only when set_text succeeds.
    m_link.icon_index = iIcon;
    return set_text(m_link.icon_location, pszIconPath);
}

// Records the target by its full Windows path, with the attributes, times and size it has now
// (all zero for a target that does not exist yet).
HRESULT ShellLink::SetPath(LPCSTR pszFile) {
    if (!pszFile)
        return E_INVALIDARG;
    char full_path[MAX_PATH];
    const DWORD length = GetFullPathNameA(pszFile, MAX_PATH, full_path, nullptr);
    // Zero means the call failed; a length of MAX_PATH or more is the size the full path would
    // need, so it does not fit.
    if (length == 0 || length >= MAX_PATH)
        return E_INVALIDARG;
    std::string target = full_path;
    // A directory is named without a trailing separator, except a drive's root.
    if (target.size() > 3 && target.back() == '\\')
        target.pop_back();

    m_link.target_path = target;
    // The previous target's data is cleared first so none of it outlives a target that cannot be
    // found.
    m_link.file_attributes = 0;
    m_link.creation_time = m_link.access_time = m_link.write_time = 0;
    m_link.file_size = 0;
    WIN32_FIND_DATAA found;
    const HANDLE find = FindFirstFileA(target.c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        FindClose(find);
        m_link.file_attributes = found.dwFileAttributes;
        m_link.creation_time = file_time_value(found.ftCreationTime);
        m_link.access_time = file_time_value(found.ftLastAccessTime);
        m_link.write_time = file_time_value(found.ftLastWriteTime);
        // Only the low 32 bits of the size are recorded.
        m_link.file_size = found.nFileSizeLow;
    } else {
        // A drive's root has attributes but no directory entry of its own.
        const DWORD attributes = GetFileAttributesA(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            m_link.file_attributes = attributes;
    }
    if (target.size() >= 2 && target[1] == ':') {
        const char root[] = {target[0], ':', '\\', '\0'};
        const UINT drive_type = GetDriveTypeA(root);
        // Only a known drive type is recorded; an unknown or missing root leaves drive_type as it
        // was.
        if (drive_type > DRIVE_NO_ROOT_DIR)
            m_link.drive_type = drive_type;
    }
    m_dirty = true;
    return S_OK;
}

HRESULT ShellLink::GetClassID(CLSID* pClassID) {
    if (!pClassID)
        return E_POINTER;
    *pClassID = CLSID_ShellLink;
    return S_OK;
}

HRESULT ShellLink::IsDirty() {
    return m_dirty ? S_OK : S_FALSE;
}

HRESULT ShellLink::Load(LPCOLESTR pszFileName, DWORD) {
    if (!pszFileName)
        return E_INVALIDARG;
    const std::u16string wide_name = pszFileName;
    // The name is converted for CreateFileA; ill-formed UTF-16 units become U+FFFD rather than
    // failing the load.
    const std::string name = utf16_to_utf8(wide_name).text;
    const HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return last_error_result();
    // At most max_link_file_size bytes are read, and the buffer is then shrunk to what was
    // actually read.
    std::vector<uint8_t> bytes(max_link_file_size);
    DWORD read = 0;
    const BOOL read_ok = ReadFile(file, bytes.data(), max_link_file_size, &read, nullptr);
    CloseHandle(file);
    if (!read_ok)
        return last_error_result();
    bytes.resize(read);
    std::optional<ShellLinkFile> link = ShellLinkFile::decode(bytes);
    // A file that does not decode leaves m_link, the current file and the dirty flag unchanged.
    if (!link)
        return E_FAIL;
    m_link = std::move(*link);
    m_current_file = wide_name;
    m_dirty = false;
    return S_OK;
}

HRESULT ShellLink::Save(LPCOLESTR pszFileName, BOOL fRemember) {
    // A null name saves to the remembered file; with none remembered, the call is refused.
    const std::u16string wide_name = pszFileName ? std::u16string(pszFileName) : m_current_file;
    if (wide_name.empty())
        return E_INVALIDARG;
    const std::string name = utf16_to_utf8(wide_name).text;
    const std::vector<uint8_t> bytes = m_link.encode();
    const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return last_error_result();
    DWORD written = 0;
    const BOOL write_ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // A short write counts as a failure, as does a failed write.
    const HRESULT result = write_ok && written == bytes.size() ? S_OK : last_error_result();
    CloseHandle(file);
    // Saving under a new name without fRemember leaves the object dirty and bound to its old file.
    if (SUCCEEDED(result) && (fRemember || !pszFileName)) {
        m_current_file = wide_name;
        m_dirty = false;
    }
    return result;
}

HRESULT ShellLink::SaveCompleted(LPCOLESTR) {
    // Nothing to finish, since no file stays open between calls.
    return S_OK;
}

HRESULT ShellLink::GetCurFile(LPOLESTR* ppszFileName) {
    if (!ppszFileName)
        return E_POINTER;
    *ppszFileName = nullptr;
    if (m_current_file.empty())
        return S_FALSE;
    // The size includes the terminator; the caller frees the copy with CoTaskMemFree.
    const size_t size = (m_current_file.size() + 1) * sizeof(OLECHAR);
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(size));
    if (!copy)
        return E_OUTOFMEMORY;
    std::memcpy(copy, m_current_file.c_str(), size);
    *ppszFileName = copy;
    return S_OK;
}

} // namespace mullion
