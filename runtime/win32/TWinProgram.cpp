#include "runtime/win32/TWinProgram.h"

#include <commctrl.h>
#include <ole2.h>

#include <cctype>
#include <memory>

#include "platform/os/SystemInfo.h"
#include "platform/os/Win32Text.h"
#include "runtime/TDragFolderMark.h"
#include "runtime/win32/TWinMainWindow.h"
#include "runtime/win32/TWinShownReport.h"

namespace qv {

int TWinProgram::Run(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    LoadLibraryW(L"Msftedit.dll");
    OleInitialize(nullptr);
    TDragFolderMark::RemoveLeftBehind(GetTempDirectory());
    std::unique_ptr<TWinShownReport> report;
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
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    OleUninitialize();
    return 0;
}

std::string TWinProgram::DefaultApplicationTitle() {
    wchar_t path[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::string name = Utf8FromWide(std::wstring(path, n));
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    for (size_t i = 1; i < name.size(); ++i) name[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

}  // namespace qv
