#include "runtime/win32/TWinConsole.h"

#include <shellapi.h>

#include "platform/os/Win32Text.h"

namespace qv {
namespace {

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

// Collects text and hands it to the handle on every flush; nothing is written without a handle.
class TWinConsole::THandleBuffer : public std::streambuf {
public:
    explicit THandleBuffer(HANDLE handle) : FHandle(handle) {}
    ~THandleBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) FText.push_back(char(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        FText.append(s, size_t(n));
        return n;
    }
    int sync() override {
        if (FText.empty() || !Usable(FHandle)) return 0;
        DWORD mode = 0;
        if (GetConsoleMode(FHandle, &mode)) {
            const std::wstring wide = WideFromUtf8(FText);
            DWORD done = 0;
            WriteConsoleW(FHandle, wide.data(), DWORD(wide.size()), &done, nullptr);
        } else {
            DWORD done = 0;
            WriteFile(FHandle, FText.data(), DWORD(FText.size()), &done, nullptr);
        }
        FText.clear();
        return 0;
    }

private:
    HANDLE FHandle;
    std::string FText;
};

TWinConsole::TWinConsole() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!Usable(out) || !Usable(err)) {
        // Started from a console with nothing redirected: that console, when there is one.
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            FConsoleOut = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
            if (!Usable(out)) out = FConsoleOut;
            if (!Usable(err)) err = FConsoleOut;
        }
    }
    FOutBuffer = std::make_unique<THandleBuffer>(out);
    FErrBuffer = std::make_unique<THandleBuffer>(err);
    FOut = std::make_unique<std::ostream>(FOutBuffer.get());
    FErr = std::make_unique<std::ostream>(FErrBuffer.get());
    FErr->setf(std::ios::unitbuf);
}

TWinConsole::~TWinConsole() {
    FOut->flush();
    FErr->flush();
    FOut.reset();
    FErr.reset();
    FOutBuffer.reset();
    FErrBuffer.reset();
    if (Usable(FConsoleOut)) CloseHandle(FConsoleOut);
}

std::vector<std::string> TWinConsole::Arguments() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; argv && i < count; ++i) args.push_back(Utf8FromWide(argv[i]));
    if (argv) LocalFree(argv);
    return args;
}

std::string TWinConsole::ProgramName() {
    wchar_t path[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::string name = Utf8FromWide(std::wstring(path, n));
    const size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace qv
