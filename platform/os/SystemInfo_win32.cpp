/*
 * Answers the same system questions through Win32 calls, passing each wide result through
 * PortablePath into the '/'-separated form that the trimming and the searches below expect, and
 * dropping trailing slashes.
 */
#include "platform/os/SystemInfo.h"

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>

#include "platform/os/FileIO.h"
#include "platform/os/Win32Text.h"

namespace qv {
namespace {

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/' && path[path.size() - 2] != ':') path.pop_back();
    return path;
}

std::string FromBuffer(const wchar_t* buffer, DWORD length, size_t capacity) {
    // The calls return 0 on failure and a length at or above the buffer size when the buffer was
    // too small or the result was cut; both cases give "".
    return length > 0 && length < capacity ? WithoutTrailingSlashes(PortablePath(std::wstring(buffer, length)))
                                           : std::string();
}

}  // namespace

std::string GetTempDirectory() {
    wchar_t buffer[MAX_PATH + 1];
    return FromBuffer(buffer, GetTempPathW(MAX_PATH + 1, buffer), MAX_PATH + 1);
}

std::string GetDesktopDirectory() {
    PWSTR path = nullptr;  // the shell's allocation, freed even when the call fails
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_DEFAULT, nullptr, &path);
    const std::string desktop = SUCCEEDED(result) && path ? WithoutTrailingSlashes(PortablePath(path)) : std::string();
    CoTaskMemFree(path);
    return !desktop.empty() && DirectoryExists(desktop) ? desktop : std::string();
}

std::string GetHomeDirectory() {
    wchar_t buffer[MAX_PATH * 2];
    return FromBuffer(buffer, GetEnvironmentVariableW(L"USERPROFILE", buffer, MAX_PATH * 2), MAX_PATH * 2);
}

std::string GetLoginUserName() {
    wchar_t buffer[257];
    DWORD size = 257;
    // On success, size counts the terminating zero, hence size - 1.
    return GetUserNameW(buffer, &size) && size > 0 ? Utf8FromWide(std::wstring(buffer, size - 1)) : std::string();
}

std::string GetComputerName() {
    wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    // Here size comes back without the terminating zero.
    return GetComputerNameW(buffer, &size) ? Utf8FromWide(std::wstring(buffer, size)) : std::string();
}

std::string GetProgramDir() {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    const std::string exe = FromBuffer(buffer, length, MAX_PATH * 4);
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

}  // namespace qv
