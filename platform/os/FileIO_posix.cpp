#include "platform/os/FileIO.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Errors.h"
#include "platform/text/CaseFold.h"

namespace qv {
namespace {

std::string Reason(int err) { return std::strerror(err); }

std::string CannotOpen(const std::string& path, const std::string& reason) {
    return "Cannot open file \"" + path + "\". " + reason;
}
std::string CannotOpen(const std::string& path, int err) { return CannotOpen(path, Reason(err)); }

// Closes the descriptor on every path out of the caller.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string CannotCreate(const std::string& path, int err) {
    return "Cannot create file \"" + path + "\". " + Reason(err);
}

// Writes every byte into the file just opened (a failed open included); throws EFCreateError.
void WriteAll(const Fd& f, const std::string& path, const uint8_t* data, size_t size) {
    if (f.fd < 0) throw EFCreateError(CannotCreate(path, errno));
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(f.fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EFCreateError(CannotCreate(path, errno));
        }
        done += static_cast<size_t>(n);
    }
}

// A failed close can be the first report of a failed write.
void CloseWritten(Fd& f, const std::string& path) {
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) throw EFCreateError(CannotCreate(path, errno));
}

struct DirCloser {
    DIR* dir;
    ~DirCloser() {
        if (dir) closedir(dir);
    }
};

// The stored name of the entry that lstat found as st: the same name, else the entry with the
// same inode (a file system that matched without regard to case), else the name as given.
std::string StoredName(const std::string& folder, const std::string& name, const struct stat& st) {
    const DirCloser d{opendir(folder.c_str())};
    if (!d.dir) return name;
    std::string sameInode;
    while (const dirent* entry = readdir(d.dir)) {
        if (name == entry->d_name) return name;
        if (entry->d_ino != st.st_ino) continue;
        if (SameTextIgnoreCase(std::string_view(entry->d_name), name)) return entry->d_name;
        if (sameInode.empty()) sameInode = entry->d_name;
    }
    return sameInode.empty() ? name : sameInode;
}

}  // namespace

int OpenFileForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

void CloseFile(int fd) { ::close(fd); }

int64_t RegularFileSize(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool ReadFileAt(int fd, uint8_t* buffer, size_t size, uint64_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string StoredEntryName(const std::string& path) {
    if (path.empty() || path.back() == '/' || path.size() >= PATH_MAX) return {};
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return {};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    return StoredName(folder, slash == std::string::npos ? path : path.substr(slash + 1), st);
}

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string CurrentDirectory() {
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
}

ENewFolder MakeNewPrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return ENewFolder::Made;
    return errno == EEXIST ? ENewFolder::Exists : ENewFolder::Failed;
}

namespace {

// A folder or file of this user's own, never a link.
bool OwnedAs(const std::string& path, mode_t type) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type && st.st_uid == ::geteuid();
}

}  // namespace

std::vector<std::string> OwnFolderNames(const std::string& parent) {
    std::vector<std::string> names;
    const DirCloser d{opendir(parent.c_str())};
    if (!d.dir) return names;
    while (const dirent* entry = readdir(d.dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)) continue;
        if (OwnedAs(parent + "/" + name, S_IFDIR)) names.push_back(name);
    }
    return names;
}

bool IsOwnRegularFile(const std::string& path) { return OwnedAs(path, S_IFREG); }

bool IsFileNameChar(char c) { return c != '/' && c != '\0'; }

int OpenRegularFile(const std::string& path) {
    // O_NONBLOCK so that opening a FIFO returns at once; only regular files are read at all, so a
    // pipe, a device or a folder named as an input fails here instead of blocking or never ending.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0) throw EFOpenError(CannotOpen(path, errno));
    if (S_ISDIR(st.st_mode)) throw EFOpenError(CannotOpen(path, EISDIR));
    if (!S_ISREG(st.st_mode)) throw EFOpenError(CannotOpen(path, "Not a regular file."));
    const int fd = f.fd;
    f.fd = -1;
    return fd;
}

Bytes ReadWholeFile(const std::string& path, size_t maxBytes) {
    Fd f{OpenRegularFile(path)};
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) throw EFOpenError(CannotOpen(path, errno));
    if (static_cast<uint64_t>(st.st_size) > maxBytes) throw EFOpenError(CannotOpen(path, EFBIG));
    Bytes data;
    data.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EFOpenError(CannotOpen(path, errno));
        }
        if (n == 0) break;
        // Files under /proc claim size 0 and may grow while read: the bound holds for what is read.
        if (data.size() + static_cast<size_t>(n) > maxBytes) throw EFOpenError(CannotOpen(path, EFBIG));
        data.insert(data.end(), chunk, chunk + n);
    }
    return data;
}

void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size) {
    // Overwritten in place and cut to size afterwards: emptying a file that has blocks makes
    // ext4 flush it on close, which costs milliseconds for every small settings or text file.
    Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)};
    WriteAll(f, path, data, size);
    struct stat st {};
    if (::fstat(f.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size != static_cast<off_t>(size) &&
        ::ftruncate(f.fd, static_cast<off_t>(size)) != 0)
        throw EFCreateError(CannotCreate(path, errno));
    CloseWritten(f, path);
}

int FileMode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

bool SetFileMode(const std::string& path, int mode) { return ::chmod(path.c_str(), mode_t(mode)) == 0; }

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (DirectoryExists(p)) return true;
    const size_t slash = p.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !ForceDirectories(p.substr(0, slash))) return false;
    return ::mkdir(p.c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(p));
}

bool DeleteFileIfExists(const std::string& path) { return ::unlink(path.c_str()) == 0; }

void WriteNewFileExclusive(const std::string& path, const uint8_t* data, size_t size) {
    Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)};
    WriteAll(f, path, data, size);
    CloseWritten(f, path);
}

bool FileOrLinkExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool RemoveFolderTree(const std::string& path) {
    std::error_code error;
    return std::filesystem::remove_all(std::filesystem::path(path), error) != static_cast<std::uintmax_t>(-1) && !error;
}

}  // namespace qv
