// LZOpenFileA, LZCopy, LZClose, LZRead, LZSeek and GetExpandedNameA. LZ handles are small
// non-negative numbers of their own; failures are the negative LZERROR_ codes. A copy that
// fails removes the destination file it was writing when LZOpenFileA created it, so no
// partial file is left that looks like a finished one; a finished one may be run when its
// contents are a host program (host_executable.h).
#include "kernel/host_executable.h"
#include "kernel/host_path.h"
#include "kernel/szdd_expander.h"

#include "windows.h"
#include "lzexpand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace mullion {
namespace {

// One open LZ handle: its host descriptor, its host path and whether LZOpenFileA opened it with
// OF_CREATE. LZCopy uses the path to set the execute permission or to remove the file. The
// descriptor is closed when the last shared_ptr goes, so a call that has found the handle keeps it
// usable even if LZClose removes it from the table meanwhile.
struct LzFile {
    int descriptor = -1;
    std::filesystem::path host;
    bool created = false;
    // Filled on the first LZRead or LZSeek: the file's contents, expanded if compressed.
    std::optional<std::vector<uint8_t>> expanded;
    // Offset into expanded used by LZRead; LZSeek keeps it between 0 and the expanded size.
    uint64_t read_position = 0;

    ~LzFile() {
        if (descriptor >= 0)
            close(descriptor);
    }
};

// Maps LZ handles to open files under one mutex. find hands out a shared_ptr, so callers keep
// working on the file after the lock is released.
class LzFileTable {
public:
    static LzFileTable& instance() {
        static LzFileTable table;
        return table;
    }
    INT insert(std::shared_ptr<LzFile> file) {
        std::lock_guard lock(m_mutex);
        // Numbers only count up, so a closed handle's number is never given to a later file.
        const INT handle = m_next++;
        m_files.emplace(handle, std::move(file));
        return handle;
    }
    std::shared_ptr<LzFile> find(INT handle) {
        std::lock_guard lock(m_mutex);
        auto it = m_files.find(handle);
        return it == m_files.end() ? nullptr : it->second;
    }
    void remove(INT handle) {
        std::lock_guard lock(m_mutex);
        m_files.erase(handle);
    }

private:
    std::mutex m_mutex;
    std::map<INT, std::shared_ptr<LzFile>> m_files;
    // Numbered apart from small integers so a stray 0 or 1 is never a valid handle.
    INT m_next = 0x400;
};

// Turns an expansion status into the LZERROR_ code the API returns, or 0 for success. The final
// return covers values outside the listed cases.
LONG lz_error(ExpandStatus status) {
    switch (status) {
    case ExpandStatus::Expanded:
    case ExpandStatus::NotCompressed:
        return 0;
    case ExpandStatus::ReadFailed:
    case ExpandStatus::Corrupt:
        return LZERROR_READ;
    case ExpandStatus::WriteFailed:
        return LZERROR_WRITE;
    case ExpandStatus::UnknownMethod:
        return LZERROR_UNKNOWNALG;
    case ExpandStatus::OutOfMemory:
        return LZERROR_GLOBALLOC;
    }
    return LZERROR_READ;
}

// Tries SZDD expansion first; a file without the header is copied unchanged from the same source.
// Callers treat only Expanded as success, whichever path ran.
ExpandResult expand_or_copy(int descriptor, ByteSink& sink) {
    FileDescriptorSource source(descriptor);
    ExpandResult result = expand_szdd(source, sink);
    if (result.status == ExpandStatus::NotCompressed)
        result = copy_unchanged(source, sink);
    return result;
}

// Expands the whole file into memory for LZRead and LZSeek.
bool ensure_expanded(LzFile& file) {
    // Later calls reuse the buffer, so the file is read once per handle however often LZRead and
    // LZSeek run.
    if (file.expanded)
        return true;
    MemorySink sink;
    if (expand_or_copy(file.descriptor, sink).status != ExpandStatus::Expanded)
        return false;
    file.expanded = std::move(sink.bytes);
    return true;
}

// Fills the caller's OFSTRUCT, when one is given, with the Windows path and the error code. A path
// longer than OFS_MAXPATHNAME - 1 characters is cut there, so the terminator always fits.
void fill_open_structure(LPOFSTRUCT structure, const std::string& full_path, WORD error) {
    if (!structure)
        return;
    structure->cBytes = BYTE(sizeof(OFSTRUCT));
    structure->fFixedDisk = 1;
    structure->nErrCode = error;
    const size_t length = std::min(full_path.size(), size_t(OFS_MAXPATHNAME - 1));
    std::memcpy(structure->szPathName, full_path.data(), length);
    structure->szPathName[length] = '\0';
}

} // namespace
} // namespace mullion

using namespace mullion;

INT WINAPI LZOpenFileA(LPSTR lpFileName, LPOFSTRUCT lpReOpenBuf, WORD wStyle) {
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return LZERROR_BADINHANDLE;
    }
    const HostPath path = HostPath::resolve(lpFileName);
    auto fail = [&](DWORD error) {
        SetLastError(error);
        fill_open_structure(lpReOpenBuf, path.windows, WORD(error));
        return INT(LZERROR_BADINHANDLE);
    };
    // The low two bits pick OF_READ, OF_WRITE or OF_READWRITE; 3 is no mode. The styles that
    // parse, delete, test, prompt or cancel are refused.
    const bool create = wStyle & OF_CREATE;
    const int access = wStyle & 3;
    if (access == 3 || (wStyle & (OF_PARSE | OF_DELETE | OF_EXIST | OF_CANCEL | OF_PROMPT)))
        return fail(ERROR_INVALID_PARAMETER);
    // A missing path is allowed only with OF_CREATE and a MissingLeaf status; any other unresolved
    // path fails with the path's own error.
    if (!path.exists() && !(create && path.status == PathStatus::MissingLeaf))
        return fail(path.error());
    struct stat status;
    // An existing directory is refused. So is an existing file with no write bit at all (0222)
    // when it is to be written or truncated.
    if (path.exists() && (stat(path.host.c_str(), &status) != 0 || S_ISDIR(status.st_mode) ||
                          ((create || access != OF_READ) && !(status.st_mode & 0222))))
        return fail(ERROR_ACCESS_DENIED);
    int flags = O_CLOEXEC;
    flags |= access == OF_WRITE ? O_WRONLY : access == OF_READWRITE ? O_RDWR : O_RDONLY;
    // POSIX leaves O_TRUNC with O_RDONLY unspecified, so a create asked for reading is opened
    // read-write.
    if (create)
        flags |= O_CREAT | O_TRUNC | (access == OF_READ ? O_RDWR : 0);
    auto file = std::make_shared<LzFile>();
    file->descriptor = open(path.host.c_str(), flags, 0666);
    // Only ENOENT maps to ERROR_PATH_NOT_FOUND; every other open failure is reported as
    // ERROR_ACCESS_DENIED.
    if (file->descriptor < 0)
        return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    file->host = path.host;
    file->created = create;
    fill_open_structure(lpReOpenBuf, path.windows, 0);
    return LzFileTable::instance().insert(std::move(file));
}

LONG WINAPI LZCopy(INT hfSource, INT hfDest) {
    // The source is checked first, so two bad handles give LZERROR_BADINHANDLE.
    auto source = LzFileTable::instance().find(hfSource);
    if (!source)
        return LZERROR_BADINHANDLE;
    auto destination = LzFileTable::instance().find(hfDest);
    if (!destination)
        return LZERROR_BADOUTHANDLE;
    FileDescriptorSink sink(destination->descriptor);
    ExpandResult result = expand_or_copy(source->descriptor, sink);
    // A fully written destination gets its execute permission set from its contents. If that
    // fails, the copy ends as LZERROR_WRITE.
    if (result.status == ExpandStatus::Expanded &&
        !set_execute_permission_from_contents(destination->descriptor, destination->host))
        result.status = ExpandStatus::WriteFailed;
    // On any failure the destination is emptied, even if it existed before it was opened. It is
    // unlinked only when LZOpenFileA created it and the truncation succeeded.
    if (result.status != ExpandStatus::Expanded) {
        // What was written is not the file: drop it.
        if (ftruncate(destination->descriptor, 0) == 0 && destination->created)
            unlink(destination->host.c_str());
        // A negative LZERROR_ code; on success the byte count written is returned instead.
        return lz_error(result.status);
    }
    return LONG(result.bytes_written);
}

void WINAPI LZClose(INT hFile) {
    // An unknown handle is ignored. The descriptor closes once no other call still holds the file.
    LzFileTable::instance().remove(hFile);
}

INT WINAPI LZRead(INT hFile, LPSTR lpBuffer, INT cbRead) {
    auto file = LzFileTable::instance().find(hFile);
    if (!file)
        return LZERROR_BADINHANDLE;
    // A zero count may come with a null buffer; a negative count is refused.
    if (cbRead < 0 || (!lpBuffer && cbRead > 0))
        return LZERROR_BADVALUE;
    if (!ensure_expanded(*file))
        return LZERROR_READ;
    const std::vector<uint8_t>& bytes = *file->expanded;
    // Example: with 100 expanded bytes, position 90 and cbRead 50, available is 10. So 10 bytes
    // are copied and the position becomes 100, and a further read returns 0.
    const uint64_t available =
        file->read_position < bytes.size() ? bytes.size() - file->read_position : 0;
    const size_t count = size_t(std::min<uint64_t>(available, uint64_t(cbRead)));
    if (count > 0)
        std::memcpy(lpBuffer, bytes.data() + file->read_position, count);
    file->read_position += count;
    return INT(count);
}

LONG WINAPI LZSeek(INT hFile, LONG lOffset, INT iOrigin) {
    auto file = LzFileTable::instance().find(hFile);
    if (!file)
        return LZERROR_BADINHANDLE;
    if (!ensure_expanded(*file))
        return LZERROR_READ;
    const int64_t size = int64_t(file->expanded->size());
    // Origins 0, 1 and 2 count from the start, the current position and the end. Any other origin
    // makes base -1, which is refused.
    const int64_t base = iOrigin == 0   ? 0
                         : iOrigin == 1 ? int64_t(file->read_position)
                         : iOrigin == 2 ? size
                                        : -1;
    // The target must land within 0..size inclusive. With 100 bytes, offset -10 from the end gives
    // 90, while offset 5 from the end gives 105 and LZERROR_BADVALUE.
    if (base < 0 || base + lOffset < 0 || base + lOffset > size)
        return LZERROR_BADVALUE;
    file->read_position = uint64_t(base + lOffset);
    return LONG(file->read_position);
}

INT WINAPI GetExpandedNameA(LPSTR lpszSource, LPSTR lpszBuffer) {
    if (!lpszSource || !lpszBuffer)
        return LZERROR_BADVALUE;
    // The file is opened only to read its header. A file that cannot be opened returns
    // LZERROR_BADINHANDLE, though only a name is computed.
    std::string name = lpszSource;
    const HostPath path = HostPath::resolve(name);
    const int descriptor = path.exists() ? open(path.host.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (descriptor < 0)
        return LZERROR_BADINHANDLE;
    uint8_t header[14];
    FileDescriptorSource source(descriptor);
    const long got = source.read_at(0, header, sizeof header);
    close(descriptor);
    static constexpr uint8_t signature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
    // A compressed name ends in '_' in place of its extension's last letter, which the
    // header records.
    const size_t dot = name.find_last_of(".\\/");
    // The stored letter replaces the '_' only when all of these hold: 14 header bytes were read,
    // the signature matches, the letter is nonzero, and the last dot-or-separator found is a dot,
    // so the last path part has an extension. For example, "SETUP.EX_" with 'E' recorded becomes
    // "SETUP.EXE". Any other name is returned unchanged.
    if (got == long(sizeof header) && std::memcmp(header, signature, 8) == 0 && header[9] &&
        !name.empty() && name.back() == '_' && dot != std::string::npos && name[dot] == '.')
        name.back() = char(header[9]);
    // The result has the same length as the source name, since at most one character changes.
    std::strcpy(lpszBuffer, name.c_str());
    return 1;
}
