/*
 * Gives the program a standard output and error stream. Each stream gathers text in a THandleOut
 * and writes it to its handle on flush: as UTF-16 through WriteConsoleW when the handle is a
 * console, and as the UTF-8 bytes themselves otherwise. When either inherited handle is missing,
 * the parent's console is attached and CONOUT$ fills the gap. The error stream flushes the output
 * stream before its own text on every write, so the two keep their order. Within this file, output
 * is otherwise written only when its stream is destroyed.
 */
#include "runtime/win32/TWinConsole.h"

#include <shellapi.h>

#include "platform/os/Win32Text.h"

namespace qv {
namespace {

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

// Collects text and hands it to the handle on every flush; nothing is written without a handle.
class TWinConsole::THandleOut : public TTextOut {
public:
    // An error stream (flushFirst given) is written at once, after what the output holds.
    THandleOut(HANDLE handle, THandleOut* flushFirst) : FHandle(handle), FFlushFirst(flushFirst) {}
    ~THandleOut() override { Flush(); }

    void Write(const char* data, size_t size) override {
        FText.append(data, size);
        if (!FFlushFirst) return;
        FFlushFirst->Flush();
        Flush();
    }
    void Flush() {
        // Without a usable handle the text is kept rather than dropped.
        if (FText.empty() || !Usable(FHandle)) return;
        DWORD mode = 0;
        DWORD done = 0;
        // GetConsoleMode succeeds only on a console handle, which is how a console is told apart
        // from a file or pipe.
        if (GetConsoleMode(FHandle, &mode)) {
            const std::wstring wide = WideFromUtf8(FText);
            WriteConsoleW(FHandle, wide.data(), DWORD(wide.size()), &done, nullptr);
        } else {
            WriteFile(FHandle, FText.data(), DWORD(FText.size()), &done, nullptr);
        }
        FText.clear();
    }

private:
    HANDLE FHandle;
    THandleOut* FFlushFirst;
    std::string FText;
};

TWinConsole::TWinConsole() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!Usable(out) || !Usable(err)) {
        // Started from a console with nothing redirected: that console, when there is one.
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            // One handle opened on the attached console serves whichever stream lacked one; the
            // destructor closes it.
            FConsoleOut = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
            if (!Usable(out)) out = FConsoleOut;
            if (!Usable(err)) err = FConsoleOut;
        }
    }
    FOut = std::make_unique<THandleOut>(out, nullptr);
    // The error stream keeps a pointer to the output stream, so FOut must be made first.
    FErr = std::make_unique<THandleOut>(err, FOut.get());
}

TWinConsole::~TWinConsole() {
    // The streams flush before the CONOUT$ handle they may write to is closed. The error stream
    // goes first because it points at the output stream.
    FErr.reset();
    FOut.reset();
    if (Usable(FConsoleOut)) CloseHandle(FConsoleOut);
}

TTextOut& TWinConsole::Out() { return *FOut; }
TTextOut& TWinConsole::Err() { return *FErr; }

std::vector<std::string> TWinConsole::Arguments() {
    int count = 0;
    // The array comes as one block freed with LocalFree; if the call fails, the list is empty.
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
    // Both separators are looked for; with neither, the whole name is returned.
    const size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace qv
