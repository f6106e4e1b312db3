/*
 * Implements the file helpers with wide-character Windows calls, converting each UTF-8 path with
 * WideFromUtf8 at the call. Reads use CRT descriptors from _wopen, whose OS handle serves for type
 * checks, size and positioned reads. Writes use CreateFileW handles held in Handle, so they close
 * when an exception leaves the function. Ownership checks compare an entry's owner SID with the
 * process token's user and turn reparse points away. DeleteFileIfExists swaps the entry for a new
 * empty file before deleting it, and folder trees are removed through the shell. Failures surface
 * as EFOpenError or EFCreateError carrying the system's error text.
 */
#include "platform/os/FileIO.h"

#include <windows.h>
#include <shellapi.h>
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "platform/Errors.h"
#include "platform/os/Win32Text.h"

namespace qv {
namespace {

std::string CannotOpen(const std::string& path, const std::string& reason) {
    return "Cannot open file \"" + path + "\". " + reason;
}
std::string CannotCreate(const std::string& path, const std::string& reason) {
    return "Cannot create file \"" + path + "\". " + reason;
}

// Closes the handle on scope exit unless it is INVALID_HANDLE_VALUE, which is what a failed
// CreateFileW returns and what CloseWritten stores once it has taken over closing.
struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

DWORD Attributes(const std::string& path) {
    // An empty path counts as missing without asking the system.
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(WideFromUtf8(path).c_str());
}

void WriteAll(Handle& f, const std::string& path, const uint8_t* data, size_t size) {
    // A failed CreateFileW is reported here, so callers pass its handle in without checking it.
    if (f.h == INVALID_HANDLE_VALUE) throw EFCreateError(CannotCreate(path, SystemErrorText(GetLastError())));
    size_t done = 0;
    while (done < size) {
        // WriteFile takes a DWORD count, so the data goes in chunks of at most 1 GiB; 3 GiB takes
        // three calls. A write of zero bytes is treated as failure, so the loop cannot spin.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(f.h, data + done, chunk, &written, nullptr) || written == 0)
            throw EFCreateError(CannotCreate(path, SystemErrorText(GetLastError())));
        done += written;
    }
}

void CloseWritten(Handle& f, const std::string& path) {
    const HANDLE h = f.h;
    // The handle is marked closed before CloseHandle, so Handle's destructor never closes it a
    // second time when this throws.
    f.h = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h)) throw EFCreateError(CannotCreate(path, SystemErrorText(GetLastError())));
}

}  // namespace

int OpenRegularFile(const std::string& path) {
    const DWORD attributes = Attributes(path);
    // A folder is refused with EISDIR's text before any open; attributes that cannot be read leave
    // it to _wopen to report the error.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw EFOpenError(CannotOpen(path, std::strerror(EISDIR)));
    const int fd = _wopen(WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) throw EFOpenError(CannotOpen(path, std::strerror(errno)));
    // Files on disk report FILE_TYPE_DISK, while pipes and character devices report other types;
    // these are refused, and the descriptor is closed first because nothing else owns it.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK) {
        _close(fd);
        throw EFOpenError(CannotOpen(path, "Not a regular file."));
    }
    return fd;
}

Bytes ReadWholeFile(const std::string& path, size_t maxBytes) {
    const int fd = OpenRegularFile(path);
    Bytes data;
    const int64_t size = RegularFileSize(fd);
    // The size is checked before any byte is read, and the descriptor is closed on each way out
    // because no wrapper owns it.
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) {
        _close(fd);
        throw EFOpenError(CannotOpen(path, std::strerror(EFBIG)));
    }
    data.resize(static_cast<size_t>(size));
    // Exactly the size seen at open is read. A file cut shorter in the meantime makes ReadFileAt
    // fail, which is reported with EIO's text, and bytes appended later are not read.
    const bool read = ReadFileAt(fd, data.data(), data.size(), 0);
    _close(fd);
    if (!read) throw EFOpenError(CannotOpen(path, std::strerror(EIO)));
    return data;
}

void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size) {
    // CREATE_ALWAYS creates the file or empties an existing one; share mode 0 keeps others from
    // opening it while it is written.
    Handle f{CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr)};
    WriteAll(f, path, data, size);
    CloseWritten(f, path);
}

void WriteNewFileExclusive(const std::string& path, const uint8_t* data, size_t size) {
    // CREATE_NEW fails on any entry of that name, a link included, and never follows one.
    Handle f{CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
    // error stays 0 when the file was created.
    const DWORD error = f.h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    // An existing folder of that name may fail with some other code, so any failure while a folder
    // stands there is reported as "File exists" too. Other failures fall through to WriteAll,
    // which throws with the system's text.
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || (error != 0 && DirectoryExists(path)))
        throw EFCreateError(CannotCreate(path, "File exists"));
    WriteAll(f, path, data, size);
    CloseWritten(f, path);
}

int FileMode(const std::string& path) {
    const DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return -1;
    // Only the read-only attribute maps to mode bits: 0444 when it is set, 0666 otherwise; execute
    // bits never appear.
    return (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
}

bool SetFileMode(const std::string& path, int mode) {
    const DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // Only the owner-write bit 0200 is read. 0644 clears read-only and 0444 sets it, while every
    // other attribute is kept.
    const DWORD changed = (mode & 0200) ? attributes & ~DWORD(FILE_ATTRIBUTE_READONLY)
                                        : attributes | FILE_ATTRIBUTE_READONLY;
    return SetFileAttributesW(WideFromUtf8(path).c_str(), changed) != 0;
}

bool FileExists(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileOrLinkExists(const std::string& path) { return FileExists(path); }

bool ForceDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string p = path;
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    if (DirectoryExists(p)) return true;
    const size_t slash = p.find_last_of("/\\");
    // Recursion stops at a drive. For C:\a\b it recurses to C:\a, whose separator follows a colon,
    // so C:\a is created directly. slash > 0 also stops at a leading separator.
    if (slash != std::string::npos && slash > 0 && p[slash - 1] != ':' && !ForceDirectories(p.substr(0, slash)))
        return false;
    // CreateDirectoryW fails when the folder already exists, for example made by someone else in
    // between, so success is checked again.
    return CreateDirectoryW(WideFromUtf8(p).c_str(), nullptr) || DirectoryExists(p);
}

// Under Wine a symbolic link to a file looks like that file, and deleting it deletes the file it
// points at. So the entry is first replaced by a new empty file of ours (a rename replaces a link
// itself, never what it points at), and that file is deleted.
bool DeleteFileIfExists(const std::string& path) {
    const std::wstring name = WideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // Missing entries and folders give false without any change.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::wstring stand = name + L".~qv" + std::to_wstring(attempt);
        const HANDLE h = CreateFileW(stand.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) continue;
        CloseHandle(h);
        if (!MoveFileExW(stand.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            DeleteFileW(stand.c_str());
            return false;
        }
        return DeleteFileW(name.c_str()) != 0;
    }
    return false;
}

int OpenFileForReading(const std::string& path) {
    // Gives -1 with errno set on failure, as the POSIX version does.
    return _wopen(WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

void CloseFile(int fd) { _close(fd); }

int64_t RegularFileSize(int fd) {
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    LARGE_INTEGER size{};
    // Gives -1 for a descriptor with no OS handle, a handle that is not a disk file, or a failed
    // size query.
    if (h == INVALID_HANDLE_VALUE || GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) return -1;
    return size.QuadPart;
}

bool ReadFileAt(int fd, uint8_t* buffer, size_t size, uint64_t offset) {
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    size_t done = 0;
    while (done < size) {
        // A fresh OVERLAPPED carries the 64-bit position as two DWORDs: 5 GiB (0x140000000) splits
        // into Offset 0x40000000 and OffsetHigh 1.
        OVERLAPPED at{};
        const uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
        // Reading zero bytes means the file ended before size bytes, so it gives false instead of
        // looping.
        if (!ReadFile(h, buffer + done, chunk, &n, &at) || n == 0) return false;
        done += n;
    }
    return true;
}

std::string StoredEntryName(const std::string& path) {
    // A trailing separator names no entry, so the result is "".
    if (path.empty() || path.back() == '/' || path.back() == '\\') return {};
    WIN32_FIND_DATAW found{};
    // FindFirstFileW reports the last component as the folder stores it, so asking for readme.txt
    // gives ReadMe.txt when that is the stored spelling.
    const HANDLE h = FindFirstFileW(WideFromUtf8(path).c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return {};
    FindClose(h);
    return Utf8FromWide(found.cFileName);
}

bool IsAbsolutePath(const std::string& path) {
    // \\server\share and //x count as absolute, as do C:\x and C:/x; C:x and \x do not.
    if (path.size() >= 2 && (path[0] == '/' || path[0] == '\\') && (path[1] == '/' || path[1] == '\\')) return true;
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           (path[2] == '/' || path[2] == '\\');
}

std::string CurrentDirectory() {
    wchar_t buffer[MAX_PATH * 4];
    // When the buffer is too small, GetCurrentDirectoryW returns the size it needs, so n at or
    // above the buffer size means the path did not fit; 0 means the call failed.
    const DWORD n = GetCurrentDirectoryW(DWORD(std::size(buffer)), buffer);
    return n > 0 && n < std::size(buffer) ? Utf8FromWide(std::wstring(buffer, n)) : std::string();
}

ENewFolder MakeNewPrivateFolder(const std::string& path) {
    // The folder inherits the user's own temporary folder's access, which others cannot enter.
    if (CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr)) return ENewFolder::Made;
    // Any entry already of that name, a file included, gives Exists rather than reusing it.
    return GetLastError() == ERROR_ALREADY_EXISTS ? ENewFolder::Exists : ENewFolder::Failed;
}

namespace {

// Whether the entry's owner is the user this process runs as.
bool OwnedByUser(const std::wstring& path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // owner points into the descriptor that GetNamedSecurityInfoW allocated, so the descriptor is
    // freed only after the comparison.
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    bool own = false;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        // The buffer holds a TOKEN_USER plus the largest SID, so one query is enough, and its
        // alignment makes the cast to TOKEN_USER valid.
        alignas(TOKEN_USER) uint8_t buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
        DWORD size = 0;
        if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size))
            own = owner && EqualSid(owner, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
        CloseHandle(token);
    }
    LocalFree(descriptor);
    return own;
}

// A link (a reparse point) is never followed, whatever it points at.
bool OwnedAs(const std::string& path, bool folder) {
    const DWORD attributes = Attributes(path);
    // The attributes are those of the entry itself. A reparse point is turned away before the
    // owner is asked, and the folder flag must match what the caller asked for.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           bool(attributes & FILE_ATTRIBUTE_DIRECTORY) == folder && OwnedByUser(WideFromUtf8(path));
}

}  // namespace

std::vector<std::string> OwnFolderNames(const std::string& parent) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    // The * pattern lists every entry. FindFirstFileW already returns the first one, hence the
    // do-while loop.
    const HANDLE h = FindFirstFileW((WideFromUtf8(parent) + L"\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = Utf8FromWide(found.cFileName);
        // The listing's folder flag skips files without another query, and OwnedAs then checks
        // reparse points and the owner.
        if (name == "." || name == ".." || !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        if (OwnedAs(parent + "/" + name, true)) names.push_back(name);
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return names;
}

bool IsOwnRegularFile(const std::string& path) { return OwnedAs(path, false); }

bool IsFileNameChar(char c) {
    // Control characters below 0x20, NUL included, and the nine reserved characters are refused;
    // bytes from 0x80 up pass, since they form UTF-8 parts of names.
    return static_cast<unsigned char>(c) >= 0x20 && std::strchr("/\\:*?\"<>|", c) == nullptr;
}

// The shell's delete: no std::filesystem, which would double the size of the Windows viewer.
bool RemoveFolderTree(const std::string& path) {
    std::wstring from = SystemPath(path);
    from.push_back(L'\0');  // a list of one name, closed by two NULs
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // The flags keep the shell from showing progress, confirmation or error dialogs, so nothing
    // waits on a user.
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    // A nonzero result or an aborted operation means something may have stayed.
    return SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

}  // namespace qv
