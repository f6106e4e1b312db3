/*
 * Fills a stamp from stat, which follows symbolic links to the file they name.
 */
#include "platform/os/TFileStamp.h"

#include <sys/stat.h>

namespace qv {

TFileStamp TFileStamp::Of(const std::string& path) {
    TFileStamp stamp;
    struct stat st {};
    // A missing path, a failed stat or a directory, device or pipe leaves the default stamp, whose
    // Exists is false.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
    stamp.FExists = true;
    stamp.FDevice = static_cast<uint64_t>(st.st_dev);
    stamp.FInode = static_cast<uint64_t>(st.st_ino);
    stamp.FSize = static_cast<int64_t>(st.st_size);
    // The nanoseconds let a rewrite within the same second change the stamp wherever the file
    // system records them.
    stamp.FModifiedSec = static_cast<int64_t>(st.st_mtim.tv_sec);
    stamp.FModifiedNsec = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

}  // namespace qv
