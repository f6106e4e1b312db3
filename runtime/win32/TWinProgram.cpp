/*
 * Starts the Windows viewer. If the command line asks for the console, it runs the package console
 * and returns without making any window. Otherwise it initialises common controls, the rich edit
 * library and OLE, and clears drag folders left behind in the temp directory. It then creates and
 * shows the main window, prints the report and destroys the window when report mode is requested,
 * and pumps messages until the loop ends.
 */
#include "runtime/win32/TWinProgram.h"

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/os/SystemInfo.h"
#include "platform/os/Win32Text.h"
#include "runtime/TDragFolderMark.h"
#include "runtime/TPackageCommandLine.h"
#include "runtime/TPackageConsole.h"
#include "runtime/win32/TWinConsole.h"
#include "runtime/win32/TWinMainWindow.h"
#include "runtime/win32/TWinShownReport.h"

namespace qv {

int TWinProgram::Run(HINSTANCE instance) {
    // Options are answered before any window or control is made.
    std::vector<std::string> args = TWinConsole::Arguments();
    // The first argument is the program itself, so only the options are parsed.
    if (!args.empty()) args.erase(args.begin());
    TPackageCommandLine line = TPackageCommandLine::Parse(args);
    if (line.WantsConsole()) {
        // Paths inside the program use '/', whichever delimiter the user typed.
        std::replace(line.Folder.begin(), line.Folder.end(), '\\', '/');
        TWinConsole console;
        return TPackageConsole::RunOwnPackage(line, TWinConsole::ProgramName(), console.Out(), console.Err());
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    LoadLibraryW(L"Msftedit.dll");
    // OLE is started before the main window is created.
    OleInitialize(nullptr);
    TDragFolderMark::RemoveLeftBehind(GetTempDirectory());
    std::unique_ptr<TWinShownReport> report;
    // The report is made before the window, so it is already in force as the seams while the
    // window starts.
    if (TWinShownReport::Requested()) report = std::make_unique<TWinShownReport>();
    TWinMainWindow window;
    if (!window.Create(instance)) return 1;
    ShowWindow(window.Handle(), SW_SHOWNORMAL);
    UpdateWindow(window.Handle());
    if (report) {
        report->Print(window);
        DestroyWindow(window.Handle());
    }
    MSG msg;
    // GetMessageW returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    OleUninitialize();
    return 0;
}

std::string TWinProgram::DefaultApplicationTitle() {
    std::string name = TWinConsole::ProgramName();
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    // Only the first character keeps its case: "VIEWER.APP.EXE" becomes "Viewer".
    for (size_t i = 1; i < name.size(); ++i) name[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

}  // namespace qv
