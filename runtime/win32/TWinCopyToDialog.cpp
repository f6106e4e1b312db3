/*
 * Builds and runs the copy-to dialog as a plain popup window. Create makes the window and its
 * controls once. Prepare sets, for one opening, the path, whether the box is enabled, the package
 * folder and the copy worker. ShowModal centres the dialog on its owner and runs a modal loop
 * until Close sets FDone. Start checks or makes the destination, runs the worker with the dialog
 * disabled and the progress bar shown, opens the folder when anything was written, then closes. As
 * the copy host, the dialog moves the progress bar and asks and reports through the seams' message
 * dialogs.
 */
#include "runtime/win32/TWinCopyToDialog.h"

#include <commctrl.h>
#include <shlobj.h>

#include "common/PathEdit.h"
#include "platform/os/FileIO.h"
#include "platform/os/Win32Text.h"
#include "platform/text/CodePage.h"
#include "runtime/FormatW.h"
#include "runtime/win32/TWinSeams.h"
#include "runtime/win32/WinDpi.h"
#include "runtime/win32/WinModal.h"
#include "runtime/win32/WinWindowClass.h"

namespace qv {
namespace {

const wchar_t kClassName[] = L"TtntfrmIconPackCopyTo";
constexpr int kClientWidth = 498, kClientHeight = 66;
// IDs count on from 300: kIdStart is 301 and kIdSelectOnly is 302.
enum : int { kIdBrowse = 300, kIdStart, kIdSelectOnly };

std::u16string Unicode(const std::string& utf8) { return Utf8ToUnicode(utf8); }

// An error of a click ends it in the standard error box; the dialog goes on.
void Reported(const std::function<void()>& step) {
    // Only std::exception is caught; its text goes to the error box and the window stays open.
    try {
        step();
    } catch (const std::exception& e) {
        Seams().ShowErrorBox(e.what());
    }
}

}  // namespace

void TWinCopyToDialog::Create(HWND owner) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(kClassName, &TWinCopyToDialog::WndProc);
    FOwner = owner;
    const UINT dpi = WindowDpi(owner);
    // The client size is in design pixels scaled to the owner's DPI. AdjustWindowRectEx then grows
    // it to the outer frame this style needs.
    RECT frame{0, 0, ToDpi(kClientWidth, dpi), ToDpi(kClientHeight, dpi)};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    // The dialog object is passed as the creation parameter, which WndProc hands to WindowObject
    // together with each message's lParam.
    FHandle = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, L"tntfrmIconPackCopyTo", style, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, this);
    // Each control is placed in design pixels scaled to the same DPI. Its ID travels in the
    // menu-handle argument, as child windows take it.
    const auto make = [&](const wchar_t* cls, const wchar_t* text, DWORD s, int x, int y, int w, int h, int id) {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | s, ToDpi(x, dpi), ToDpi(y, dpi), ToDpi(w, dpi),
                               ToDpi(h, dpi), FHandle,
                               reinterpret_cast<HMENU>(INT_PTR(id)), instance, nullptr);
    };
    // The path edit and the progress bar get ID 0, since only the buttons' clicks are told apart
    // in WndProc.
    FPath = make(L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 8, 393, 21, 0);
    FBrowse = make(L"BUTTON", L"tntbtnBrowse", WS_TABSTOP | BS_PUSHBUTTON, 408, 6, 81, 25, kIdBrowse);
    FSelectOnly = make(L"BUTTON", L"tntchkSelectOnly", WS_TABSTOP | BS_AUTOCHECKBOX, 8, 32, 265, 30, kIdSelectOnly);
    FProgress = make(PROGRESS_CLASSW, L"", 0, 280, 38, 121, 22, 0);
    // The bar stays hidden except while RunCopy runs the worker.
    ShowWindow(FProgress, SW_HIDE);
    FStart = make(L"BUTTON", L"tntbtnStart", WS_TABSTOP | BS_DEFPUSHBUTTON, 408, 36, 81, 25, kIdStart);
}

void TWinCopyToDialog::SetCaption(const std::wstring& caption) { SetWindowTextW(FHandle, caption.c_str()); }

void TWinCopyToDialog::SetControlCaption(const char* name, const std::wstring& caption) {
    const std::string n = name;
    // Only these three names are known; any other name changes nothing.
    HWND control = n == "tntchkSelectOnly" ? FSelectOnly : n == "tntbtnBrowse" ? FBrowse : n == "tntbtnStart" ? FStart : nullptr;
    if (control) SetWindowTextW(control, caption.c_str());
}

void TWinCopyToDialog::SetFonts(HFONT form, HFONT text) {
    SendMessageW(FPath, WM_SETFONT, reinterpret_cast<WPARAM>(form), TRUE);
    for (HWND control : {FBrowse, FSelectOnly, FStart})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(text), TRUE);
}

void TWinCopyToDialog::Prepare(const std::string& path, bool selectionExists, const std::string& packFolder,
                               TCopyIconsEvent onCopy) {
    // With no selection the box is disabled, and RunCopy then ignores its check mark.
    EnableWindow(FSelectOnly, selectionExists);
    SetPath(path);
    FPackName = packFolder;
    FOnCopy = std::move(onCopy);
}

void TWinCopyToDialog::ShowModal() {
    RECT owner{}, own{};
    GetWindowRect(FOwner, &owner);
    GetWindowRect(FHandle, &own);
    const int w = own.right - own.left, h = own.bottom - own.top;
    // The dialog is centred on the owner's frame: an owner from 100 to 900 and a dialog 500 wide
    // give x = (100 + 900 - 500) / 2 = 250. The size stays as made.
    SetWindowPos(FHandle, HWND_TOP, (owner.left + owner.right - w) / 2, (owner.top + owner.bottom - h) / 2, 0, 0,
                 SWP_NOSIZE);
    // FDone is cleared before the loop so that a Close from an earlier opening does not end this
    // one at once.
    FDone = false;
    RunModal(FHandle, FOwner, FDone);
}

std::string TWinCopyToDialog::Path() const {
    // One extra character leaves room for the terminator GetWindowTextW writes; the string is then
    // cut to the count it returns.
    std::wstring text(size_t(GetWindowTextLengthW(FPath)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(FPath, &text[0], int(text.size()))));
    return PortablePath(text);
}

// The user sees and types the system's spelling (backslashes); the portable layers get '/'.
void TWinCopyToDialog::SetPath(const std::string& path) { SetWindowTextW(FPath, SystemPath(path).c_str()); }

void TWinCopyToDialog::tntbtnBrowseClick() {
    wchar_t title[256] = L"";
    // The folder browser's title is the dialog's own caption, up to 255 characters.
    GetWindowTextW(FHandle, title, 256);
    BROWSEINFOW info{};
    info.hwndOwner = FHandle;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    if (!item) return;
    wchar_t folder[MAX_PATH] = L"";
    // The item list is freed whether or not a file-system path came from it.
    const bool found = SHGetPathFromIDListW(item, folder);
    CoTaskMemFree(item);
    // The package folder name is put under the chosen folder, so the icons go into a subfolder of
    // their own.
    if (found) SetPath(AppendBackslash(PortablePath(folder)) + FPackName + "/");
}

bool TWinCopyToDialog::EnsureDestination(const std::string& path) {
    // An existing folder is used without asking.
    if (DirectoryExists(path)) return true;
    if (Seams().MessageDlg(FormatW(FTexts.ConfirmMakeFolder, Unicode(path)), mtConfirmation, mbYes | mbCancel,
                           FTexts.TitleConfirm) == mrCancel)
        return false;
    // An empty path, or one that names a file, cannot be made: the same error as any other.
    if (!path.empty() && ForceDirectories(path)) return true;
    Seams().MessageDlg(FormatW(FTexts.ErrorMakeFolder, Unicode(path)), mtError, mbOK, FTexts.TitleError);
    return false;
}

std::vector<std::string> TWinCopyToDialog::RunCopy(const std::string& folder) {
    // The dialog takes no input while the worker runs, and the bar shows its progress.
    EnableWindow(FHandle, FALSE);
    ShowWindow(FProgress, SW_SHOWNA);
    // The check counts only while the box is enabled, so a check left from an opening with a
    // selection has no effect when nothing is selected.
    const bool selectedOnly = IsWindowEnabled(FSelectOnly) && SendMessageW(FSelectOnly, BM_GETCHECK, 0, 0) == BST_CHECKED;
    std::vector<std::string> written;
    try {
        if (FOnCopy) written = FOnCopy(folder, selectedOnly, *this);
    } catch (...) {
        EnableWindow(FHandle, TRUE);
        ShowWindow(FProgress, SW_HIDE);
        throw;
    }
    EnableWindow(FHandle, TRUE);
    ShowWindow(FProgress, SW_HIDE);
    return written;
}

void TWinCopyToDialog::tntbtnStartClick() {
    const std::string typed = Path();
    // A refused or failed folder returns before Close, leaving the dialog open. An exception from
    // the copy does the same, through Reported in WndProc.
    if (!EnsureDestination(typed)) return;
    const std::string folder = AppendBackslash(typed);
    // The folder is opened only when at least one path was written.
    if (!RunCopy(folder).empty()) Seams().OpenFolder(folder);
    Close();
}

void TWinCopyToDialog::Close() {
    FDone = true;
    ShowWindow(FHandle, SW_HIDE);
}

void TWinCopyToDialog::CopyStarted(int itemCount) {
    // The bar's range runs from 0 to count - 1 to match the item indexes: 10 items give 0 to 9.
    SendMessageW(FProgress, PBM_SETRANGE32, 0, itemCount - 1);
    SendMessageW(FProgress, PBM_SETPOS, 0, 0);
}

// The button chosen, Yes to all and No to all included, goes back unchanged to the worker.
TMessageResult TWinCopyToDialog::ConfirmOverwrite(const std::u16string& name) {
    return Seams().MessageDlg(FormatW(FTexts.ConfirmOverwrite, name), mtConfirmation,
                              mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll, FTexts.TitleConfirm);
}

void TWinCopyToDialog::CannotReplace(const std::u16string& name, const std::string&) {
    Seams().MessageDlg(FormatW(FTexts.ErrorMakeFile, name), mtError, mbOK, FTexts.TitleError);
}

// The bar moves to the index of the item just written.
void TWinCopyToDialog::IconWritten(int index, const std::string&) { SendMessageW(FProgress, PBM_SETPOS, WPARAM(index), 0); }

LRESULT CALLBACK TWinCopyToDialog::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<TWinCopyToDialog>(hwnd, msg, lParam);
    if (self && msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kIdBrowse: Reported([self] { self->tntbtnBrowseClick(); }); return 0;
        // IDOK does the same as the Start button.
        case IDOK:
        case kIdStart: Reported([self] { self->tntbtnStartClick(); }); return 0;
        case IDCANCEL: self->Close(); return 0;
        }
    }
    // Closing from the frame only hides the window and ends the loop. DefWindowProc is skipped, so
    // the window is not destroyed and can be opened again.
    if (self && msg == WM_CLOSE) {
        self->Close();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace qv
