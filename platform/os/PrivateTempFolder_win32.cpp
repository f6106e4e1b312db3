#include "platform/os/PrivateTempFolder.h"

#include <windows.h>

#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"
#include "platform/os/Win32Text.h"

namespace qv {

// The user's temporary folder (GetTempPathW) lies in the user's profile, which other users
// cannot enter; a folder there that is no link is the user's own.
bool IsPrivateFolder(const std::string& path) {
    const DWORD a = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(WideFromUtf8(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string MakePrivateTempFolder() {
    const std::string temp = GetTempDirectory();
    if (temp.empty()) return {};
    const std::string folder = temp + "/quorvane";
    if (IsPrivateFolder(folder)) return folder;
    return MakeNewPrivateFolder(folder) == ENewFolder::Made ? folder : std::string();
}

}  // namespace qv
