#pragma once
// Standard output and error of the Windows package, a program of the window subsystem: the
// handles it inherited when its output is redirected, else the console of whoever started it.
// Text goes to a console as UTF-16, so any code page shows it; to a file or pipe as UTF-8.
#include <windows.h>

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace qv {

class TWinConsole {
public:
    TWinConsole();
    ~TWinConsole();
    TWinConsole(const TWinConsole&) = delete;
    TWinConsole& operator=(const TWinConsole&) = delete;

    std::ostream& Out() { return *FOut; }
    std::ostream& Err() { return *FErr; }

    // The command line as UTF-8 arguments, the program's name first.
    static std::vector<std::string> Arguments();
    // The executable's file name without its folder.
    static std::string ProgramName();

private:
    class THandleBuffer;

    std::unique_ptr<THandleBuffer> FOutBuffer, FErrBuffer;
    std::unique_ptr<std::ostream> FOut, FErr;
    HANDLE FConsoleOut = INVALID_HANDLE_VALUE;
};

}  // namespace qv
