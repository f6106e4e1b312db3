#include "runtime/TDragFolderMark.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "common/PathEdit.h"
#include "platform/os/ProcessIdentity.h"

namespace qv {
namespace {

constexpr const char* kMarkTag = "quorvex-drag ";
constexpr size_t kMarkMaxBytes = 256;

// A folder or file of this user's own, never a link.
bool OwnedAs(const std::string& path, mode_t type) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type && st.st_uid == ::geteuid();
}

}  // namespace

bool TDragFolderMark::Write(const std::string& folder) {
    // Without an identity a later run could not tell that this one still runs: no mark then.
    const std::string identity = OwnProcessIdentity();
    if (identity.empty()) return false;
    std::ofstream file(AppendBackslash(folder) + kFileName, std::ios::binary | std::ios::trunc);
    file << kMarkTag << identity << '\n';
    return bool(file.flush());
}

bool TDragFolderMark::IsLeftBehind(const std::string& folder) {
    const std::string mark = AppendBackslash(folder) + kFileName;
    if (!OwnedAs(folder, S_IFDIR) || !OwnedAs(mark, S_IFREG)) return false;
    std::ifstream file(mark, std::ios::binary);
    std::string text(kMarkMaxBytes, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(file.gcount()));
    if (text.rfind(kMarkTag, 0) != 0) return false;
    const std::string identity = text.substr(std::strlen(kMarkTag), text.find('\n') - std::strlen(kMarkTag));
    return !ProcessIdentityRuns(identity);
}

int TDragFolderMark::RemoveLeftBehind(const std::string& parent) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(parent.c_str()), ::closedir);
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)) continue;
        const std::string folder = AppendBackslash(parent) + name;
        if (!IsLeftBehind(folder)) continue;
        std::error_code ignored;  // what cannot be removed stays for a later start
        if (std::filesystem::remove_all(folder, ignored) != static_cast<std::uintmax_t>(-1)) ++removed;
    }
    return removed;
}

}  // namespace qv
