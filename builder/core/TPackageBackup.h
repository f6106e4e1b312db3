#pragma once
// A package's bytes and mode, kept while an outside tool rewrites it in place, so that a package
// the tool left unreadable can be put back as it was.
#include <string>

#include "platform/io/Bytes.h"

namespace qv {

class TPackageBackup {
public:
    // Reads the package; Held() is false when it could not be read.
    explicit TPackageBackup(std::string package);

    bool Held() const { return FMode >= 0; }
    // Writes the kept bytes and mode back over whatever is at the package path now; false when
    // that failed.
    bool Restore() const;

    // Whether the file reads as a package as the viewer reads itself: a Linux package's
    // resources hold the package information; a Windows package's resource directory is sound
    // and holds the package icon. False for a file that cannot be read or whose resources are
    // damaged.
    static bool ReadsAsPackage(const std::string& path);

private:
    std::string FPackage;
    Bytes FBytes;
    int FMode = -1;
};

}  // namespace qv
