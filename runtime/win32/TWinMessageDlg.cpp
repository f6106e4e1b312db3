/*
 * Shows a message with a picture, a word-wrapped text and a row of push buttons in one reusable
 * popup window, and waits until it is answered. Show creates the windows on first use and makes
 * the active window their owner. It then sets the font for that window's DPI, and Arrange measures
 * the text, shows and places the buttons the set's bits select, and asks Place to size the frame
 * and centre it on the owner's monitor. RunModal is handed FDone, which WndProc sets when a button
 * is pressed or the window is cancelled or closed. Show then returns FResult, which stays mrCancel
 * unless a button stored its result.
 */
#include "runtime/win32/TWinMessageDlg.h"

#include <algorithm>
#include <cstring>

#include "icon/TQVIcon.h"
#include "platform/os/Win32Text.h"
#include "platform/res/ResId.h"
#include "platform/res/TModuleResources.h"
#include "runtime/win32/IconBitmaps.h"
#include "runtime/win32/WinDpi.h"
#include "runtime/win32/WinModal.h"
#include "runtime/win32/WinWindowClass.h"

namespace qv {
namespace {

// Registered with WndProc and used only for the dialog's top-level window.
const wchar_t kClassName[] = L"TfrmqvMessageDlgFormW";
using S = TMessageDlgSizes;
// Design sizes in design pixels: layout sums are made in these units and scaled with ToDpi only
// when a window is moved or sized.
constexpr int kButtonHeight = S::ButtonHeight, kButtonGap = S::ButtonGap, kPanelBottomGap = S::PanelBottomGap;
constexpr int kLabelWidth = S::LabelWidth, kTextMargin = S::TextMargin, kBottomMargin = S::BottomMargin;
constexpr int kMinButtonsWidth = S::MinButtonsWidth, kTextLeft = S::TextLeft, kTextTop = S::TextTop;
constexpr int kPictureAt = S::PictureAt, kPictureSize = S::PictureSize;
// Button i gets control ID 200 + i, and WndProc subtracts this to find the button again; these IDs
// stay clear of IDCANCEL.
constexpr int kFirstButtonId = 200;

// Copies each UTF-16 unit into one wchar_t, which is also 16 bits on Windows, so surrogate pairs
// pass through unchanged.
std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// Line breaks of any kind as CR LF, a final one dropped, as the Qt dialog splits its lines.
std::wstring MessageText(const std::u16string& msg) {
    std::wstring text;
    for (size_t i = 0; i < msg.size(); ++i) {
        // A CR LF pair counts as one break, as does a lone CR or LF: "a\r\nb\nc\r" becomes
        // "a\r\nb\r\nc\r\n" before the last break is cut.
        if (msg[i] == u'\r' || msg[i] == u'\n') {
            if (msg[i] == u'\r' && i + 1 < msg.size() && msg[i + 1] == u'\n') ++i;
            text += L"\r\n";
        } else {
            text += wchar_t(msg[i]);
        }
    }
    // Only one trailing break is removed, so "a\n\n" ends as "a\r\n".
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0) text.resize(text.size() - 2);
    return text;
}

}  // namespace

// Built on the first call, which loads the default captions; the windows themselves wait for the
// first Show.
TWinMessageDlg& TWinMessageDlg::Instance() {
    static TWinMessageDlg dialog;
    return dialog;
}

// Each caption starts as the design's UTF-8 caption in wide form, until SetButtonCaption replaces
// it.
TWinMessageDlg::TWinMessageDlg() {
    for (int i = 0; i < kMessageDlgButtonCount; ++i)
        FCaptions[size_t(i)] = WideFromUtf8(kMessageDlgButtons[i].Caption);
}

// Matches names exactly; an unknown name changes nothing. A new caption shows from the next
// Arrange, because captions are written to the buttons there.
void TWinMessageDlg::SetButtonCaption(const char* name, const std::wstring& caption) {
    for (int i = 0; i < kMessageDlgButtonCount; ++i)
        if (std::strcmp(kMessageDlgButtons[i].Name, name) == 0) FCaptions[size_t(i)] = caption;
}

void TWinMessageDlg::Create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The object is passed as the creation parameter so that WndProc can reach it through
    // WindowObject.
    RegisterWindowClass(kClassName, &TWinMessageDlg::WndProc);
    // Created without WS_VISIBLE at the design client size; Place later sets the real frame size
    // and position.
    FHandle = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, S::ClientWidth,
                              S::ClientHeight,
                              nullptr, nullptr, instance, this);
    FPicture = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, kPictureAt, kPictureAt, kPictureSize,
                               kPictureSize, FHandle, nullptr, instance, nullptr);
    // The label starts at 10 by 10 because Arrange gives it the measured size of each message.
    FText = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, kTextLeft, kTextTop, 10, 10,
                            FHandle, nullptr, instance, nullptr);
    // Buttons start hidden at the origin; Arrange shows only those of the set and moves them.
    for (int i = 0; i < kMessageDlgButtonCount; ++i)
        FButtons[size_t(i)] = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                                              kMessageDlgButtons[i].Width, kButtonHeight, FHandle,
                                              reinterpret_cast<HMENU>(INT_PTR(kFirstButtonId + i)), instance, nullptr);
}

// Tahoma 12 pixels high at the DPI of the window the dialog shows over.
void TWinMessageDlg::UseDpi(UINT dpi) {
    // The font is rebuilt only when the DPI changes; the first call always builds it because FFont
    // is still null.
    if (FFont && dpi == FDpi) return;
    FDpi = dpi;
    // A negative height asks GDI for the character height rather than the cell height.
    HFONT font = CreateFontW(ToDpi(-12, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    SendMessageW(FText, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (HWND button : FButtons) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The old font is deleted only after every control has been switched to the new one, so no
    // control is left holding a deleted font.
    if (FFont) DeleteObject(FFont);
    FFont = font;
    // Only the picture is rescaled here; Arrange places the text and the buttons at FDpi.
    MoveWindow(FPicture, ToDpi(kPictureAt, dpi), ToDpi(kPictureAt, dpi), ToDpi(kPictureSize, dpi),
               ToDpi(kPictureSize, dpi), FALSE);
}

void TWinMessageDlg::SetPicture(TMessageKind kind) {
    HBITMAP picture = nullptr;
    // A kind beyond the picture kinds shows no picture, and sending null clears the previous
    // image.
    if (kind < kMessageDlgPictureKinds) {
        // Bitmaps are cached per kind after the first load. A failed load leaves the slot null, so
        // the next Show of that kind tries again.
        if (!FPictures[kind]) {
            try {
                TQVIcon icon;
                icon.LoadFromStream(*TModuleResources::Self().Open(ResId::Number(kMessageDlgPictureType),
                                                                   ResId::Name(kMessageDlgPictures[kind])));
                // Drawn over the button-face colour, so its transparent parts match the dialog
                // background.
                FPictures[kind] = DrawIconImage(icon, kMessageDlgPictureImage, GetSysColor(COLOR_BTNFACE));
            } catch (const std::exception&) {
                // a program without its pictures shows none
            }
        }
        picture = FPictures[kind];
    }
    SendMessageW(FPicture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

void TWinMessageDlg::Arrange(const std::wstring& text, TMessageKind kind, TMessageButtons buttons) {
    SetPicture(kind);
    SetWindowTextW(FText, text.c_str());
    // Measured in the label's DC with the dialog font selected; the old object is selected back
    // before the DC is released.
    HDC dc = GetDC(FText);
    const HGDIOBJ old = SelectObject(dc, FFont);
    // The width is fixed at the scaled label width and the height at zero. DT_CALCRECT then sets
    // the height of the wrapped text, and it can narrow the width to the widest line.
    RECT measured{0, 0, ToDpi(kLabelWidth, FDpi), 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(FText, dc);
    // The measured rectangle is in device pixels, so it is used here unscaled.
    MoveWindow(FText, ToDpi(kTextLeft, FDpi), ToDpi(kTextTop, FDpi), measured.right, measured.bottom, FALSE);
    // From here on in design pixels.
    const int textWidth = FromDpi(measured.right, FDpi) + 1, textHeight = FromDpi(measured.bottom, FDpi) + 1;

    // x gathers each shown button's width plus one gap. Two buttons of width W with gap G give x =
    // 2W + 2G, and so buttonsWidth = 2W + G.
    int x = 0;
    bool first = true;
    for (int i = 0; i < kMessageDlgButtonCount; ++i) {
        const HWND button = FButtons[size_t(i)];
        // Bit i of the set selects button i, in the design's order.
        const bool shown = (buttons.Bits() >> i) & 1;
        // SW_SHOWNA shows a button without activating it.
        ShowWindow(button, shown ? SW_SHOWNA : SW_HIDE);
        if (!shown) continue;
        SetWindowTextW(button, FCaptions[size_t(i)].c_str());
        // The first shown button becomes the default push button and takes the focus; the others
        // are reset to plain push buttons.
        SendMessageW(button, BM_SETSTYLE, first ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, FALSE);
        if (first) SetFocus(button);
        first = false;
        x += kMessageDlgButtons[i].Width + kButtonGap;
    }
    // With an empty set x is 0, and the max keeps the width at 0 rather than minus one gap.
    const int buttonsWidth = std::max(0, x - kButtonGap);
    // The widest of three: the button row with a gap on each side, the minimum row width, and the
    // right edge of the text plus its margin.
    const int width = std::max({x + kButtonGap, kMinButtonsWidth, kTextLeft + textWidth + kTextMargin});
    const int height = std::max(kPictureAt + kPictureSize + kBottomMargin, kTextTop + kBottomMargin + textHeight);
    // Place may shrink the frame to fit the work area, so the client size actually given is read
    // back for the button row.
    Place(ToDpi(width, FDpi), ToDpi(height, FDpi));
    RECT client{};
    GetClientRect(FHandle, &client);
    // The row is centred on the real client width, and starts at 0 when it is wider than the
    // client.
    int left = std::max(0, (FromDpi(client.right, FDpi) - buttonsWidth) / 2);
    // The row's top is measured up from the client bottom, so it follows any height Place settled
    // on.
    const int top = FromDpi(client.bottom, FDpi) - kPanelBottomGap - kButtonHeight;
    // This second pass visits the same shown buttons in the same order as the first, so the row
    // matches buttonsWidth.
    for (int i = 0; i < kMessageDlgButtonCount; ++i) {
        if (!((buttons.Bits() >> i) & 1)) continue;
        MoveWindow(FButtons[size_t(i)], ToDpi(left, FDpi), ToDpi(top, FDpi), ToDpi(kMessageDlgButtons[i].Width, FDpi),
                   ToDpi(kButtonHeight, FDpi), FALSE);
        left += kMessageDlgButtons[i].Width + kButtonGap;
    }
}

// The dialog is centred over its owner's window rectangle. It falls back to the system work area
// when there is no owner or its rectangle cannot be read.
void TWinMessageDlg::Place(int clientWidth, int clientHeight) {
    const HWND owner = GetWindow(FHandle, GW_OWNER);
    RECT over{};
    if (!owner || !GetWindowRect(owner, &over)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The work area of the monitor nearest that rectangle bounds the frame.
    GetMonitorInfoW(MonitorFromRect(&over, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    RECT frame{0, 0, clientWidth, clientHeight};
    // Turns the client size into a frame size using the window's own style and extended style,
    // with no menu.
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(FHandle, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrW(FHandle, GWL_EXSTYLE)));
    // The frame is cut to the work area first. This keeps work.right - w at or above work.left, as
    // std::clamp requires.
    const int w = std::min(int(frame.right - frame.left), int(work.right - work.left));
    const int h = std::min(int(frame.bottom - frame.top), int(work.bottom - work.top));
    // Centre, then clamp: with the owner spanning 100 to 500 and w 300, x is 150; with work.right
    // 400 it is clamped to 100.
    const int x = std::clamp(int(over.left + over.right - w) / 2, int(work.left), int(work.right) - w);
    const int y = std::clamp(int(over.top + over.bottom - h) / 2, int(work.top), int(work.bottom) - h);
    // SWP_NOACTIVATE moves and sizes the window without activating it.
    SetWindowPos(FHandle, HWND_TOP, x, y, w, h, SWP_NOACTIVATE);
}

TMessageResult TWinMessageDlg::Show(const std::u16string& msg, TMessageKind kind, TMessageButtons buttons,
                                   const std::u16string& title) {
    if (!FHandle) Create();
    // The active window becomes the owner; Place reads it back with GW_OWNER, so this must come
    // before Arrange.
    const HWND owner = GetActiveWindow();
    SetWindowLongPtrW(FHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    SetWindowTextW(FHandle, Wide(title).c_str());
    // UseDpi must run before Arrange, which measures with FFont and scales by FDpi.
    UseDpi(WindowDpi(owner));
    Arrange(MessageText(msg), kind, buttons);
    // Reset on each Show, so a cancel or close answers mrCancel and not the previous answer.
    FResult = mrCancel;
    FDone = false;
    RunModal(FHandle, owner, FDone);
    return FResult;
}

LRESULT CALLBACK TWinMessageDlg::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WindowObject gives the dialog object, or null before it is linked to hwnd, in which case
    // every message goes to DefWindowProcW.
    auto* self = WindowObject<TWinMessageDlg>(hwnd, msg, lParam);
    if (self && msg == WM_COMMAND) {
        // Turns the control ID back into a design index: ID 201 gives button 1.
        const int index = int(LOWORD(wParam)) - kFirstButtonId;
        if (index >= 0 && index < kMessageDlgButtonCount) {
            self->FResult = kMessageDlgButtons[index].Result;
            self->FDone = true;
            return 0;
        }
        // IDCANCEL, sent for the Escape key, ends the dialog with FResult left at mrCancel.
        if (LOWORD(wParam) == IDCANCEL) {
            self->FDone = true;
            return 0;
        }
    }
    // Closing only ends the modal loop; the window is kept for the next Show.
    if (self && msg == WM_CLOSE) {
        self->FDone = true;  // closing answers mrCancel
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace qv
