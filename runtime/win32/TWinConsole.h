#pragma once
// Standard output and error of the Windows package, a program of the window subsystem: the
// handles it inherited when its output is redirected, else the console of whoever started it.
// Text goes to a console as UTF-16, so any code page shows it; to a file or pipe as UTF-8.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/TTextOut.h"

namespace qv {

class TWinConsole {
public:
    TWinConsole();
    ~TWinConsole();
    TWinConsole(const TWinConsole&) = delete;
    TWinConsole& operator=(const TWinConsole&) = delete;

    TTextOut& Out();
    TTextOut& Err();

    // The command line as UTF-8 arguments, the program's name first.
    static std::vector<std::string> Arguments();
    // The executable's file name without its folder.
    static std::string ProgramName();

private:
    class THandleOut;

    std::unique_ptr<THandleOut> FOut, FErr;
    HANDLE FConsoleOut = INVALID_HANDLE_VALUE;
};

}  // namespace qv
