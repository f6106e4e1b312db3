/*
 * Runs the Win32 message dialog. The object keeps the captions, pictures, message and button set
 * between messages. ShowModal runs a modal loop from an empty template; DialogProc binds the
 * window to the object on WM_INITDIALOG and hands later messages to HandleMessage. InitWindow
 * creates the controls, then ArrangeControls fits font, text and buttons to the window's density
 * through TMessageDlgLayout, and PlaceOnScreen centres the window. FWindow and FFont are valid
 * only while ShowModal runs, and WM_DPICHANGED arranges everything again.
 */
#include "common/win32/TfrmqvMessageDlgFormW.h"

#include <algorithm>
#include <vector>

#include "icon/IconDrawing.h"
#include "icon/TQVIcon.h"
#include "platform/Errors.h"
#include "platform/bitmap/TBitmapSurface.h"
#include "platform/io/TByteSpanStream.h"

namespace qv {
namespace {

std::wstring FromUtf8(const char* text) {
    // The first call returns the length including the terminator. For "OK" that is 3; the buffer
    // holds 3 and is cut to 2. A failed conversion gives 0, a one-character buffer and an empty
    // result.
    const int count = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(size_t(std::max(count, 1)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), count);
    out.resize(size_t(std::max(count - 1, 0)));
    return out;
}

// The window's pixel density: GetDpiForWindow where the system has it (Windows 10 1607 on),
// else the screen's.
UINT WindowDpi(HWND window) {
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    // The function is looked up once at run time, so the program still runs on systems that lack
    // it.
    static const auto getDpi = reinterpret_cast<TGetDpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi) {
        const UINT dpi = getDpi(window);
        // A result of 0 falls back to the screen's density.
        if (dpi) return dpi;
    }
    HDC screen = GetDC(nullptr);
    // If there is no screen DC, or LOGPIXELSY is not positive, the density is 96.
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : 96;
}

// The window lays itself out anew on a change of density; the system is not to scale it as well.
void KeepOwnDpiLayout(HWND window) {
    using TSetBehavior = BOOL(WINAPI*)(HWND, int, int);
    static const auto setBehavior = reinterpret_cast<TSetBehavior>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior")));
    constexpr int kDisableAll = 1;
    if (setBehavior) setBehavior(window, kDisableAll, kDisableAll);
}

// The program's main window, over which the dialog is centred: the root owner of its owner.
HWND MainWindowOf(HWND owner) {
    return owner ? GetAncestor(owner, GA_ROOTOWNER) : nullptr;
}

RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // A window on no monitor is measured against the primary monitor's work area.
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

uint32_t RgbOf(COLORREF colour) {
    // A COLORREF holds 0x00BBGGRR; this reorders it to 0xRRGGBB, so RGB(0x12, 0x34, 0x56) gives
    // 0x123456.
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

// An empty dialog template: the controls are made by hand, in pixels, once the density is known.
std::vector<DWORD> DialogTemplate() {
    // The 8 zeroed DWORDs are 32 bytes. The 18-byte DLGTEMPLATE and the menu, class and title
    // words (6 bytes, all 0, meaning none) fit, and the zero position and size are set later.
    std::vector<DWORD> block(8, 0);  // DLGTEMPLATE and three empty words, DWORD aligned
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(block.data());
    dialog->style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog->cdit = 0;
    return block;
}

// Line breaks as the label draws them: one CR LF between lines.
std::wstring LabelText(const std::wstring& msg) {
    const std::vector<std::wstring> lines = MessageLines(msg);
    std::wstring text;
    // Lines are joined with one CR LF each. MessageLines has already dropped a final break.
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? L"\r\n" : L"") + lines[i];
    return text;
}

SIZE TextExtent(HDC dc, const std::wstring& text) {
    SIZE size{0, 0};
    // GetTextExtentPoint32W takes an int count; longer texts are measured by their first part.
    const int count = int(std::min<size_t>(text.size(), 1 << 24));
    if (count > 0) GetTextExtentPoint32W(dc, text.c_str(), count, &size);
    return size;
}

}  // namespace

TfrmqvMessageDlgFormW::TfrmqvMessageDlgFormW() {
    // Captions are converted once and used again by CreateControls each time the dialog is shown.
    for (int i = 0; i < kButtonCount; ++i) FCaptions[size_t(i)] = FromUtf8(kMessageDlgButtons[i].Caption);
    LoadIcons();
    FDefaultIndex = 0;
}

TfrmqvMessageDlgFormW::~TfrmqvMessageDlgFormW() {
    if (FFont) DeleteObject(FFont);
}

void TfrmqvMessageDlgFormW::LoadIcons() {
    for (auto& icon : FIcons) icon = std::make_unique<TQVIcon>();
    HMODULE self = GetModuleHandleW(nullptr);
    for (int kind = 0; kind < kMessagePictureKinds; ++kind) {
        const char* name = kMessagePictureResources[kind];
        HRSRC found = FindResourceW(self, FromUtf8(name).c_str(), MAKEINTRESOURCEW(kMessagePictureResourceType));
        HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
        const void* data = loaded ? LockResource(loaded) : nullptr;
        // A missing, unloadable or unlockable resource throws with its name, and the constructor
        // then fails.
        if (!data) throw EQVError(std::string("resource not found: ") + name);
        TByteSpanStream stream(static_cast<const uint8_t*>(data), SizeofResource(self, found));
        FIcons[size_t(kind)]->LoadFromStream(stream);
    }
}

void TfrmqvMessageDlgFormW::SetIconKind(TMessageKind kind) {
    // Kind 4 has an empty container and later kinds none: they show no picture.
    const TQVIcon* icon = kind < kIconKinds ? FIcons[kind].get() : nullptr;
    // The picture is drawn again on each call, over the current button face colour. DrawPicture
    // and WM_CTLCOLORSTATIC paint with that same colour.
    FPicture = icon && icon->Count() > kPictureImage ? RenderPicture(*icon, RgbOf(GetSysColor(COLOR_BTNFACE)))
                                                     : TDIBitmap();
}

TDIBitmap TfrmqvMessageDlgFormW::RenderPicture(const TQVIcon& icon, uint32_t colour) {
    const TIconDirEntry entry = icon.GetEntry(kPictureImage);
    TDIBitmap picture(entry.Width ? entry.Width : 256, entry.Height ? entry.Height : 256, 32);
    // The alpha byte 0xFF makes the background opaque before blending.
    picture.Fill(0xFF000000u | colour);
    const std::unique_ptr<TDIBitmap> image = icon.GetImageBitmap(kPictureImage);
    const std::unique_ptr<TDIBitmap> mask = icon.GetMaskBitmap(kPictureImage);
    if (image) {
        TBitmapSurface surface(picture);
        DrawBitmapBlended(*image, mask.get(), 0, 0, surface);
    }
    return picture;
}

void TfrmqvMessageDlgFormW::SetMessage(const std::wstring& msg) {
    FMessage = msg;
}

TMessageResult TfrmqvMessageDlgFormW::ShowModal(HWND owner) {
    const std::vector<DWORD> dialog = DialogTemplate();
    FOwner = owner;
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data()),
                                                   owner, &DialogProc, reinterpret_cast<LPARAM>(this));
    // The window is gone once the loop ends. The font is deleted only now, after the controls that
    // used it.
    FWindow = nullptr;
    if (FFont) DeleteObject(FFont);
    FFont = nullptr;
    // Results of 0 or below give mrCancel; this includes the -1 of a failed
    // DialogBoxIndirectParamW.
    return result > 0 ? TMessageResult(result) : mrCancel;
}

INT_PTR CALLBACK TfrmqvMessageDlgFormW::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* form = reinterpret_cast<TfrmqvMessageDlgFormW*>(lParam);
        // The object pointer is stored in DWLP_USER for later messages. Messages that come before
        // WM_INITDIALOG find null and get FALSE.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        form->InitWindow(window);
        return FALSE;  // the focus is set: on the default button
    }
    auto* form = reinterpret_cast<TfrmqvMessageDlgFormW*>(GetWindowLongPtrW(window, DWLP_USER));
    return form ? form->HandleMessage(message, wParam, lParam) : FALSE;
}

void TfrmqvMessageDlgFormW::InitWindow(HWND window) {
    FWindow = window;
    KeepOwnDpiLayout(window);
    SetWindowTextW(window, FTitle.c_str());
    CreateControls();
    // ArrangeControls runs first because PlaceOnScreen centres the window by the size it sets.
    ArrangeControls();
    PlaceOnScreen();
    if (FArrangement.DefaultButton >= 0) SetFocus(GetDlgItem(window, kFirstButtonId + FArrangement.DefaultButton));
    if (OnShow) OnShow(window);
}

void TfrmqvMessageDlgFormW::CreateControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The owner-draw style makes the static send WM_DRAWITEM, which DrawPicture answers.
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 0, 0, FWindow,
                    reinterpret_cast<HMENU>(INT_PTR(kImgIconId)), instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, FWindow,
                    reinterpret_cast<HMENU>(INT_PTR(kLblMessageTextId)), instance, nullptr);
    // Made in tab order: a dialog's tab order is the order of its controls.
    std::array<int, kButtonCount> byTabOrder{};
    for (int i = 0; i < kButtonCount; ++i) byTabOrder[size_t(kMessageDlgButtons[i].TabOrder)] = i;
    // Controls are created in tab order, but each ID is kFirstButtonId plus the button's index, so
    // GetDlgItem still finds index i.
    for (int i : byTabOrder)
        CreateWindowExW(0, L"BUTTON", FCaptions[size_t(i)].c_str(), WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                        FWindow, reinterpret_cast<HMENU>(INT_PTR(kFirstButtonId + i)), instance, nullptr);
}

void TfrmqvMessageDlgFormW::MakeFont(UINT dpi) {
    if (FFont) DeleteObject(FFont);
    const TMessageDlgLayout layout{int(dpi)};
    // A negative height asks for a character height of FontHeight pixels at this density.
    FFont = CreateFontW(-layout.FontHeight(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
    // Each child gets the font without a redraw; ArrangeControls moves and shows the children
    // next.
    for (HWND child = GetWindow(FWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
}

TMessageTextMeasure TfrmqvMessageDlgFormW::MeasureMessage(HDC dc) const {
    TMessageTextMeasure measure;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    long long height = 0;
    for (const std::wstring& line : MessageLines(FMessage)) {
        const SIZE size = TextExtent(dc, line);
        measure.WidestLine = std::max(measure.WidestLine, int(size.cx));
        height += std::max<long long>(size.cy, metrics.tmHeight);  // an empty line takes a line too
    }
    // The summed height is capped at 1 << 30 so it fits an int.
    measure.LinesHeight = int(std::min<long long>(height, 1 << 30));
    measure.WholeWidth = TextExtent(dc, FMessage).cx;
    return measure;
}

int TfrmqvMessageDlgFormW::WrappedTextHeight(HDC dc, int width) const {
    const std::wstring text = LabelText(FMessage);
    RECT rect{0, 0, width, 0};
    // DT_CALCRECT only measures. It returns the height of the word-wrapped text at the label
    // width, with tabs expanded.
    DrawTextW(dc, text.c_str(), int(text.size()), &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    return int(rect.bottom - rect.top);
}

void TfrmqvMessageDlgFormW::ArrangeControls() {
    // The density is read on every arrangement so that WM_DPICHANGED picks up the new one.
    FDpi = WindowDpi(FWindow);
    MakeFont(FDpi);
    const TMessageDlgLayout layout{int(FDpi)};
    HDC dc = GetDC(FWindow);
    // The dialog font is selected so the measures match the label; the old font is put back before
    // the DC is released.
    HGDIOBJ oldFont = SelectObject(dc, FFont);
    const TMessageTextMeasure measure = MeasureMessage(dc);
    const int wrapped = WrappedTextHeight(dc, layout.LabelWidth());
    SelectObject(dc, oldFont);
    ReleaseDC(FWindow, dc);

    FArrangement = layout.Arrange(FButtons.Bits(), measure, FDefaultIndex);
    const DWORD style = DWORD(GetWindowLongPtrW(FWindow, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongPtrW(FWindow, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    // On an empty rect, AdjustWindowRectEx grows it by the frame. A left of -8 and a right of 8
    // give a frame 16 wide.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const RECT work = WorkArea(MainWindowOf(FOwner) ? MainWindowOf(FOwner) : FWindow);
    // FitClient is given the work area minus the frame as the room the client may use.
    layout.FitClient(FArrangement, (work.right - work.left) - (frame.right - frame.left),
                     (work.bottom - work.top) - (frame.bottom - frame.top));
    const TMessageDlgArrangement& a = FArrangement;
    for (int i = 0; i < kButtonCount; ++i) {
        HWND button = GetDlgItem(FWindow, kFirstButtonId + i);
        const bool shown = a.ButtonLeft[size_t(i)] >= 0;
        ShowWindow(button, shown ? SW_SHOWNA : SW_HIDE);
        if (!shown) continue;
        // ButtonLeft counts from the panel, so PanelLeft is added; every shown button shares the
        // panel's top.
        SetWindowPos(button, nullptr, a.PanelLeft + a.ButtonLeft[size_t(i)], a.PanelTop, layout.ButtonWidth(i),
                     layout.ButtonHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(button, BM_SETSTYLE, i == a.DefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
    // DM_SETDEFID lets Enter press the default button.
    if (a.DefaultButton >= 0) SendMessageW(FWindow, DM_SETDEFID, WPARAM(kFirstButtonId + a.DefaultButton), 0);

    SetWindowPos(GetDlgItem(FWindow, kImgIconId), nullptr, layout.IconLeft(), layout.IconTop(), layout.IconSize(),
                 layout.IconSize(), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextW(GetDlgItem(FWindow, kLblMessageTextId), LabelText(FMessage).c_str());
    // The label wraps within its width; text below the buttons' top is cut rather than drawn under them.
    const int labelHeight = std::max(0, std::min(wrapped, a.PanelTop - layout.LabelTop()));
    SetWindowPos(GetDlgItem(FWindow, kLblMessageTextId), nullptr, layout.LabelLeft(), layout.LabelTop(),
                 layout.LabelWidth(), labelHeight, SWP_NOZORDER | SWP_NOACTIVATE);

    // The outer size is the client size plus the frame; the position is left unchanged.
    SetWindowPos(FWindow, nullptr, 0, 0, a.ClientWidth + (frame.right - frame.left), a.ClientHeight + (frame.bottom - frame.top),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmqvMessageDlgFormW::PlaceOnScreen() {
    HWND main = MainWindowOf(FOwner);
    const RECT work = WorkArea(main ? main : FWindow);
    RECT over = work;
    // A hidden or minimised main window is not used as the centre; the work area is used instead.
    if (main && IsWindowVisible(main) && !IsIconic(main)) GetWindowRect(main, &over);
    RECT outer{};
    GetWindowRect(FWindow, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int x = (over.left + over.right) / 2 - width / 2;
    const int y = (over.top + over.bottom) / 2 - height / 2;
    // RECT right and bottom are exclusive, so a window 500 wide in a work area 0..1920 keeps x
    // within 0..1420.
    SetWindowPos(FWindow, nullptr, std::max<int>(work.left, std::min<int>(x, work.right - width)),
                 std::max<int>(work.top, std::min<int>(y, work.bottom - height)), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmqvMessageDlgFormW::DrawPicture(const DRAWITEMSTRUCT& item) const {
    // The background is painted even when there is no picture.
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (FPicture.Empty()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = FPicture.Width();
    info.bmiHeader.biHeight = FPicture.Height();  // rows are stored bottom row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const TMessageDlgLayout layout{int(FDpi)};
    SetStretchBltMode(item.hDC, HALFTONE);
    // The picture is scaled to the density, with HALFTONE stretching to smooth it.
    StretchDIBits(item.hDC, 0, 0, layout.Scale(FPicture.Width()), layout.Scale(FPicture.Height()), 0, 0,
                  FPicture.Width(), FPicture.Height(), FPicture.ScanLine(FPicture.Height() - 1), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

INT_PTR TfrmqvMessageDlgFormW::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // Each button's ID is kFirstButtonId plus its index, so subtracting gives the index
            // back.
            const int index = int(LOWORD(wParam)) - kFirstButtonId;
            // Escape (IDCANCEL) and Enter without a default (IDOK) press no button.
            if (index >= 0 && index < kButtonCount && HIWORD(wParam) == BN_CLICKED)
                EndDialog(FWindow, kMessageDlgButtons[index].Result);
            return TRUE;
        }
        case WM_CLOSE:
            // The close box and Alt+F4 both come here as WM_CLOSE and give mrCancel.
            EndDialog(FWindow, mrCancel);
            return TRUE;
        case WM_CTLCOLORSTATIC:
            // The static controls paint transparent text on the button face brush, so the label
            // matches the dialog background.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_DRAWITEM:
            if (wParam != WPARAM(kImgIconId)) return FALSE;
            DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            // Only the suggested position is taken; ArrangeControls sets the size for the new
            // density.
            SetWindowPos(FWindow, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            ArrangeControls();
            InvalidateRect(FWindow, nullptr, TRUE);
            return TRUE;
        }
        default:
            // FALSE leaves all other messages to the dialog manager.
            return FALSE;
    }
}

}  // namespace qv
