/*
 * Sends the seams to the real user interface: questions go to MessageDlgW, and errors to a system
 * message box titled with the active window's caption. Folders are opened through ShellExecuteW
 * with the default verb.
 */
#include "runtime/win32/TWinSystemSeams.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/os/Win32Text.h"
#include "common/win32/qvMessageDlgFormW.h"

namespace qv {

TMessageResult TWinSystemSeams::MessageDlg(const std::u16string& msg, TMessageKind kind, TMessageButtons buttons,
                                           const std::u16string& title) {
    return MessageDlgW(msg, kind, buttons, title);
}

void TWinSystemSeams::ShowErrorBox(const std::string& message) {
    HWND owner = GetActiveWindow();
    // The title stays empty when there is no active window, and a longer caption is cut to 255
    // characters.
    wchar_t title[256] = L"";
    if (owner) GetWindowTextW(owner, title, 256);
    MessageBoxW(owner, WideFromUtf8(message).c_str(), title, MB_OK | MB_ICONERROR);
}

void TWinSystemSeams::OpenFolder(const std::string& path) {
    ShellExecuteW(GetActiveWindow(), nullptr, WideFromUtf8(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace qv
