#include "builder/core/TBuilderPlaces.h"

#include <unistd.h>

#include <cstdlib>

#include "common/PathEdit.h"
#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"

namespace qv {
namespace {

// The user name is asked with a buffer of 128 characters: a longer name cannot be told.
constexpr size_t kUserNameBuffer = 128;

std::string ConfigHomeFromEnvironment() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return config;
    const std::string home = GetHomeDirectory();
    return home.empty() ? std::string() : AppendBackslash(home) + ".config";
}

// A folder that does not exist yet can be made when its nearest existing ancestor is a folder
// we may write into (a file on the way makes it impossible).
bool CanBeMade(const std::string& dir) {
    std::string probe = ExtractFileDir(dir);
    while (!probe.empty() && !IsPathRoot(probe) && !DirectoryExists(probe) && !FileExists(probe))
        probe = ExtractFileDir(probe);
    return DirectoryExists(probe) && ::access(probe.c_str(), W_OK | X_OK) == 0;
}

// Whether the current user may write the file: the file itself when it exists, else the folder
// that would hold it, or the nearest ancestor when that folder is still to be made.
bool MayWriteFile(const std::string& file) {
    if (FileExists(file)) return ::access(file.c_str(), W_OK) == 0;
    if (DirectoryExists(file)) return false;
    const std::string dir = ExtractFileDir(file);
    if (DirectoryExists(dir)) return ::access(dir.c_str(), W_OK | X_OK) == 0;
    return !FileExists(dir) && CanBeMade(dir);
}

}  // namespace

bool TBuilderPlaces::IsInstalledProgramDir(const std::string& programDir) {
    const std::string installed = "/lib/quorvane/";
    const std::string dir = AppendBackslash(programDir);
    return dir.size() >= installed.size() && dir.compare(dir.size() - installed.size(), installed.size(), installed) == 0;
}

TBuilderPlaces TBuilderPlaces::FromSystem() {
    TBuilderPlaces places;
    places.ProgramDir = GetProgramDir();
    places.ConfigHome = ConfigHomeFromEnvironment();
    places.UserName = GetLoginUserName();
    if (places.UserName.size() >= kUserNameBuffer) places.UserName.clear();
    places.Installed = IsInstalledProgramDir(places.ProgramDir);
    return places;
}

std::string TBuilderPlaces::SettingsFileName() const { return UserName + ".ini"; }

std::string TBuilderPlaces::ProgramSettingsDir() const {
    return ProgramDir.empty() ? std::string() : AppendBackslash(ProgramDir) + "user/";
}

std::string TBuilderPlaces::ConfigSettingsDir() const {
    return ConfigHome.empty() ? std::string() : AppendBackslash(ConfigHome) + "quorvane/";
}

bool TBuilderPlaces::ProgramFolderHoldsSettings() const {
    const std::string own = ProgramSettingsDir();
    return !Installed && !own.empty() && MayWriteFile(own + SettingsFileName());
}

std::string TBuilderPlaces::SettingsFileToRead() const {
    if (ProgramFolderHoldsSettings()) return ProgramSettingsDir() + SettingsFileName();
    const std::string config = ConfigSettingsDir();
    return config.empty() ? std::string() : config + SettingsFileName();
}

std::string TBuilderPlaces::SettingsFileToWrite() const {
    if (ProgramFolderHoldsSettings() && ForceDirectories(ProgramSettingsDir()))
        return ProgramSettingsDir() + SettingsFileName();
    const std::string config = ConfigSettingsDir();
    return !config.empty() && ForceDirectories(config) ? config + SettingsFileName() : std::string();
}

}  // namespace qv
