// A Windows process that stays alive for a test: it writes its process identity and the
// temporary folder (UTF-8, a line each) into the file named first, then runs until the file
// named second exists (at most a minute).
#include <windows.h>

#include <string>

#include "platform/os/ProcessIdentity.h"

namespace {

std::string Utf8(const std::wstring& text) {
    std::string out(size_t(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), &out[0], int(out.size()), nullptr, nullptr);
    return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    wchar_t temp[MAX_PATH + 1];
    const std::string text = qv::OwnProcessIdentity() + "\n" + Utf8(std::wstring(temp, GetTempPathW(MAX_PATH + 1, temp))) + "\n";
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
