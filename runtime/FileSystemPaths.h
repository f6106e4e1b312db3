#pragma once
// Paths on this system are file-system bytes, the names Qt gives them (QFile::encodeName); the
// system code page is for the package's texts only. Paths typed, browsed or shown as text, and
// names taken from the package, become file-system bytes here and nowhere else.
#include <QString>

#include <string>

namespace qv {

std::string ToFileSystem(const QString& path);
QString FromFileSystem(const std::string& path);
// A text of the package (system code page) as a name on the file system.
std::string PackageTextToFileSystem(const std::string& ansi);
// The package name as the one folder name a copy's destination ends in (see SafeFolderStem).
QString PackFolderName(const std::string& packName);

}  // namespace qv
