/*
 * Fills a stamp from the file's handle information: volume serial, file index, size and last-write
 * time.
 */
#include "platform/os/TFileStamp.h"

#include <windows.h>

#include "platform/os/Win32Text.h"

namespace qv {

TFileStamp TFileStamp::Of(const std::string& path) {
    TFileStamp stamp;
    // Access 0 asks for attributes only, and every share flag is given, so the query still
    // succeeds while another program has the file open for writing or deleting.
    const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return stamp;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        stamp.FExists = true;
        stamp.FDevice = info.dwVolumeSerialNumber;
        // The volume serial and the 64-bit file index together play the part of POSIX device and
        // inode.
        stamp.FInode = uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
        stamp.FSize = int64_t(uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
        const uint64_t written = uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime;
        // FILETIME counts 100-nanosecond ticks. For example, written = 25,000,000 gives 2 seconds
        // and 5,000,000 × 100 = 500,000,000 ns. The seconds count from the FILETIME epoch, not the
        // POSIX one.
        stamp.FModifiedSec = int64_t(written / 10000000);
        stamp.FModifiedNsec = int64_t(written % 10000000) * 100;
    }
    CloseHandle(file);
    return stamp;
}

}  // namespace qv
