#pragma once
// Paths on this system are file-system bytes (QToPath and PathToQ); the system code page is for
// the package's texts only. Names taken from the package become file-system bytes here.
#include <QString>

#include <string>

#include "platform/qt/QtText.h"

namespace qv {

// A text of the package (system code page) as a name on the file system.
std::string PackageTextToFileSystem(const std::string& ansi);
// The package name as the one folder name a copy's destination ends in (see SafeFolderStem).
QString PackFolderName(const std::string& packName);

}  // namespace qv
