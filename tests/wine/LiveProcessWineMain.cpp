// A Windows process that stays alive for a test: it writes its process identity, the temporary
// folder and the desktop folder as the platform layer finds them (UTF-8, a line each) into the
// file named first, then runs until the file named second exists (at most a minute).
#include <windows.h>

#include <string>

#include "platform/os/ProcessIdentity.h"
#include "platform/os/SystemInfo.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::string text =
        qv::OwnProcessIdentity() + "\n" + qv::GetTempDirectory() + "\n" + qv::GetDesktopDirectory() + "\n";
    const std::wstring part = std::wstring(argv[1]) + L".part";
    const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileW(part.c_str(), argv[1]);  // whole when it appears
    for (int i = 0; i < 600 && GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
    return 0;
}
