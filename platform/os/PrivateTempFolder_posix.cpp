/*
 * Finds or makes the user's private temporary folder by trying, in turn, a folder under
 * XDG_RUNTIME_DIR, a fixed per-user name in the temporary folder, and a fresh mkdtemp name; a
 * candidate is returned only after IsPrivateFolder accepts it.
 */
#include "platform/os/PrivateTempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/os/SystemInfo.h"

namespace qv {
namespace {

// The folder made, or found private already; "" otherwise.
std::string MadePrivate(const std::string& path) {
    ::mkdir(path.c_str(), 0700);
    // The result of mkdir is ignored: a folder that already exists passes only if it is already
    // private.
    return IsPrivateFolder(path) ? path : std::string();
}

std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/' || !IsPrivateFolder(runtime)) return std::string();
    return MadePrivate(std::string(runtime) + "/quorvane");
}

}  // namespace

bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    // lstat, not stat, so a link that points at a folder is refused.
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0777) == 0700;
}

std::string MakePrivateTempFolder() {
    const std::string runtime = RuntimeFolder();
    if (!runtime.empty()) return runtime;
    std::string base = GetTempDirectory();
    // Keeps the root from becoming "//".
    if (base != "/") base += '/';
    base += "quorvane-" + std::to_string(::geteuid());
    const std::string fixed = MadePrivate(base);
    if (!fixed.empty()) return fixed;
    // mkdtemp makes a new folder of mode 0700 under a name nobody held.
    std::vector<char> name(base.begin(), base.end());
    for (char c : std::string("-XXXXXX")) name.push_back(c);
    name.push_back('\0');
    return ::mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

}  // namespace qv
