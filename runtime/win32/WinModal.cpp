#include "runtime/win32/WinModal.h"

namespace qv {

void RunModal(HWND window, HWND owner, const bool& done) {
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    MSG msg;
    while (!done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // A quit asked for during the loop belongs to the outer loop.
    if (!done) PostQuitMessage(int(msg.wParam));
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    ShowWindow(window, SW_HIDE);
    if (owner) SetActiveWindow(owner);
}

}  // namespace qv
