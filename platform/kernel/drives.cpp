// GetLogicalDrives, GetLogicalDriveStringsA, GetDriveTypeA and GetDiskFreeSpaceA.
#include "kernel/current_directory.h"
#include "kernel/drive_map.h"

#include "windows.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sys/statvfs.h>

namespace mullion {
namespace {

// The drive a root path such as "C:\" names; null means the current directory's drive.
std::optional<DriveMap::Drive> drive_of_root(LPCSTR root) {
    // A null root takes the first three characters of the current directory, such as "C:\".
    std::string text = root ? root : CurrentDirectory::instance().get().substr(0, 3);
    // Only "X:" or "X:\" is accepted; "C:\dir" or "CD:" gives no drive.
    const bool is_root = (text.size() == 2 || (text.size() == 3 && text[2] == '\\')) &&
                         std::isalpha((unsigned char)text[0]) && text[1] == ':';
    if (!is_root)
        return std::nullopt;
    // This also creates the directory of a fixed or ramdisk drive.
    return DriveMap::instance().drive(text[0]);
}

// The classic free-space query reports at most 2 GB, as documented, in clusters of up to 64
// sectors of 512 bytes: free clusters times sectors per cluster times bytes per sector then
// never overflows 32 bits.
struct ClassicDiskSpace {
    DWORD sectors_per_cluster;
    DWORD bytes_per_sector;
    DWORD free_clusters;
    DWORD total_clusters;
};

ClassicDiskSpace classic_disk_space(unsigned long long free_bytes, unsigned long long total_bytes,
                                    unsigned long long block_size) {
    constexpr unsigned long long limit = 0x80000000ULL; // 2 GB
    constexpr DWORD sector = 512;
    // Sectors per cluster is the block size over 512, held to 1..64; a 4096-byte block gives 8
    // sectors and 4096-byte clusters.
    const DWORD sectors = DWORD(std::clamp<unsigned long long>(block_size / sector, 1, 64));
    const unsigned long long cluster = sectors * sector;
    // Both counts are capped at 2 GB first; 5 GB free with 4096-byte clusters reports 524288 free
    // clusters.
    return ClassicDiskSpace{sectors, sector, DWORD(std::min(free_bytes, limit) / cluster),
                            DWORD(std::min(total_bytes, limit) / cluster)};
}

} // namespace
} // namespace mullion

using namespace mullion;

DWORD WINAPI GetLogicalDrives(void) {
    return DriveMap::instance().mask();
}

DWORD WINAPI GetLogicalDriveStringsA(DWORD nBufferLength, LPSTR lpBuffer) {
    const DWORD mask = DriveMap::instance().mask();
    std::string strings;
    // Only bits 0 to 25, A: to Z:, are listed.
    for (int bit = 0; bit < 26; ++bit) {
        if (mask & (DWORD(1) << bit)) {
            strings += char('A' + bit);
            strings += ":\\";
            strings += '\0';
        }
    }
    // The list ends with a second NUL; the result counts neither final NUL.
    if (!lpBuffer || nBufferLength < strings.size() + 1)
        return DWORD(strings.size() + 1);
    // The copy carries each string's own NUL and the final NUL is added after it; C: and Z: give 8
    // characters, need a 9-byte buffer, and the function returns 8.
    std::copy(strings.begin(), strings.end(), lpBuffer);
    lpBuffer[strings.size()] = '\0';
    return DWORD(strings.size());
}

UINT WINAPI GetDriveTypeA(LPCSTR lpRootPathName) {
    auto drive = drive_of_root(lpRootPathName);
    return drive ? drive->type : DRIVE_NO_ROOT_DIR;
}

BOOL WINAPI GetDiskFreeSpaceA(LPCSTR lpRootPathName, LPDWORD lpSectorsPerCluster,
                              LPDWORD lpBytesPerSector, LPDWORD lpNumberOfFreeClusters,
                              LPDWORD lpTotalNumberOfClusters) {
    auto drive = drive_of_root(lpRootPathName);
    if (!drive) {
        // The root did not name a mapped drive.
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    struct statvfs status;
    if (statvfs(drive->root.c_str(), &status) != 0) {
        // A missing directory, such as that of a removable drive without a medium, is reported as
        // not ready.
        SetLastError(ERROR_NOT_READY);
        return FALSE;
    }
    // The fragment size is preferred as the unit when the host reports one.
    const unsigned long long unit = status.f_frsize ? status.f_frsize : status.f_bsize;
    const unsigned long long total = (unsigned long long)(status.f_blocks) * unit;
    const unsigned long long free =
        drive->free_bytes.value_or((unsigned long long)(status.f_bavail) * unit);
    const ClassicDiskSpace space =
        classic_disk_space(free, std::max(total, free), drive->free_bytes ? 512 : unit);
    if (lpSectorsPerCluster)
        *lpSectorsPerCluster = space.sectors_per_cluster;
    if (lpBytesPerSector)
        *lpBytesPerSector = space.bytes_per_sector;
    if (lpNumberOfFreeClusters)
        *lpNumberOfFreeClusters = space.free_clusters;
    if (lpTotalNumberOfClusters)
        *lpTotalNumberOfClusters = space.total_clusters;
    return TRUE;
}
