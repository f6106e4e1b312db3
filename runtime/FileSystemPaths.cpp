/*
 * Turns package texts, which are in the system code page, into file-system names by way of
 * QString.
 */
#include "runtime/FileSystemPaths.h"

#include "runtime/IconFileNames.h"

namespace qv {

std::string PackageTextToFileSystem(const std::string& ansi) { return QToPath(AnsiToQ(ansi)); }

QString PackFolderName(const std::string& packName) {
    return PathToQ(SafeFolderStem(PackageTextToFileSystem(packName)));
}

}  // namespace qv
