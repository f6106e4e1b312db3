#pragma once
// The window classes of the viewer's windows: button-face background, arrow cursor, and a window
// procedure that reaches the object passed as the creation parameter.
#include <windows.h>

namespace qv {

// Registers the class once per program; icon may be null.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon = nullptr);

// The object a window was made for (its creation parameter); null before WM_NCCREATE.
template <class T>
T* WindowObject(HWND hwnd, UINT msg, LPARAM lParam) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace qv
