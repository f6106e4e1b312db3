#pragma once
// The Windows viewer's start: common controls and the rich edit, the main window, and the report
// mode or the message loop.
#include <windows.h>

#include <string>

namespace qv {

class TWinProgram {
public:
    static int Run(HINSTANCE instance);
    // The executable's name up to its first dot, its first character unchanged and the others in
    // lower case: the title until a package name is set.
    static std::string DefaultApplicationTitle();
};

}  // namespace qv
