#pragma once
// Names under which icons leave a package. An icon name comes from the package and is meant as a
// file name alone; a name that could reach another folder is never used for writing. The drag
// folder is made fresh inside the temporary folder, so removing it never touches anything else.
#include <cstddef>
#include <string>

namespace qv {

// True for a name that is one file name: not empty, not "." or "..", no '/' and no NUL.
bool IsPlainFileName(const std::string& name);
// The longest file name the file systems take, in bytes.
constexpr size_t kMaxFileNameBytes = 255;
// The package name (file-system bytes) made safe as one folder name, or the start of one: every
// '/' and NUL becomes '_', a name that is "." or ".." is prefixed with '_', and a longer name is
// cut to maxBytes before a character, never inside one (names on the file system are UTF-8).
std::string SafeFolderStem(const std::string& packName, size_t maxBytes = kMaxFileNameBytes);
// Makes a new folder directly inside tempDir (taken from the working folder when relative) named
// stem + a decimal number below 0x0FFFFFFF, the stem cut so that the name fits; a name that
// exists already is never taken (the next number is tried). Returns the absolute folder without
// a trailing delimiter, or "" when no folder could be made.
std::string MakeNewNumberedFolder(const std::string& tempDir, const std::string& stem);

}  // namespace qv
