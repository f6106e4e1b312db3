#pragma once
// Whole-file reads and writes and the file-system questions the designs ask ("a file exists",
// "a folder exists", "make a folder with its parents"). Paths are byte strings (file names on
// Linux are bytes; the system code page decides what they mean).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"

namespace qv {

// The most any input file may hold: far above any icon set, far below the machine's memory.
constexpr size_t kMaxReadBytes = size_t{1} << 30;

// Opens a regular file for reading and returns its descriptor (the caller closes it). Throws
// EFOpenError ("Cannot open file "<path>". <reason>") when it cannot be opened or is not a
// regular file (pipe, device, folder): opening never waits for a writer.
int OpenRegularFile(const std::string& path);
// Reads a regular file of at most maxBytes. Throws EFOpenError ("Cannot open file "<path>".
// <reason>") when the file cannot be read, is not a regular file (pipe, device, folder) or is
// larger than the bound.
Bytes ReadWholeFile(const std::string& path, size_t maxBytes = kMaxReadBytes);
// Creates or replaces the file; throws EFCreateError ("Cannot create file "<path>". <reason>").
void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size);
inline void WriteWholeFile(const std::string& path, const Bytes& data) {
    WriteWholeFile(path, data.data(), data.size());
}

bool FileExists(const std::string& path);       // a file, not a folder
bool DirectoryExists(const std::string& path);  // a folder
bool ForceDirectories(const std::string& path); // makes missing parents too; true when it exists after
bool DeleteFileIfExists(const std::string& path);
// The permission bits of a file (links followed); -1 when it cannot be asked.
int FileMode(const std::string& path);
bool SetFileMode(const std::string& path, int mode);

// For files written into a folder that others may have prepared: the file is created new, never
// through a symbolic link (O_CREAT | O_EXCL | O_NOFOLLOW). Any entry of that name, a dangling
// link included, makes it throw EFCreateError ("Cannot create file "<path>". File exists").
void WriteNewFileExclusive(const std::string& path, const uint8_t* data, size_t size);
inline void WriteNewFileExclusive(const std::string& path, const Bytes& data) {
    WriteNewFileExclusive(path, data.data(), data.size());
}
// Whether an entry of that name is there that is not a folder; a symbolic link counts as one
// whatever it points at, and is never followed.
bool FileOrLinkExists(const std::string& path);

// Reading parts of a file through a descriptor. OpenFileForReading returns -1 (errno set) when
// the file cannot be opened; RegularFileSize is -1 for anything but a regular file; ReadFileAt
// reads exactly size bytes at offset, false on an error or a file that ended early.
int OpenFileForReading(const std::string& path);
void CloseFile(int fd);
int64_t RegularFileSize(int fd);
bool ReadFileAt(int fd, uint8_t* buffer, size_t size, uint64_t offset);

// The name under which the folder holds the entry at path, which may differ in case from the
// name given (a file system that matches without regard to case); "" when there is no entry.
std::string StoredEntryName(const std::string& path);

// Whether a path starts at a root (on Windows also a drive or a server share).
bool IsAbsolutePath(const std::string& path);
// The process's current folder; "" when unknown.
std::string CurrentDirectory();

enum class ENewFolder { Made, Exists, Failed };
// Makes a folder that only the user can enter; never one that was there before.
ENewFolder MakeNewPrivateFolder(const std::string& path);

// Entries of the user's own, never links: the folders directly inside parent (their names), and
// whether path is such a regular file. Files that others left in a shared folder are not ours to
// read or remove.
std::vector<std::string> OwnFolderNames(const std::string& parent);
bool IsOwnRegularFile(const std::string& path);
// Removes the folder and everything in it; a link inside is removed, never followed. False when
// anything stays.
bool RemoveFolderTree(const std::string& path);

// Whether c may stand in a file name on this system (never a delimiter or a character the file
// system refuses; on POSIX systems only '/' and NUL are out).
bool IsFileNameChar(char c);

}  // namespace qv
