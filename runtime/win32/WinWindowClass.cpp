/*
 * Registers a window class for this module with an arrow cursor and a button-face background.
 */
#include "runtime/win32/WinWindowClass.h"

namespace qv {

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    // A name already registered returns at once, so later calls keep the first procedure and icon.
    if (GetClassInfoExW(instance, name, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

}  // namespace qv
