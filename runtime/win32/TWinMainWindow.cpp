#include "runtime/win32/TWinMainWindow.h"

#include <commctrl.h>
#include <richedit.h>
#include <shellapi.h>

#include <algorithm>

#include "icon/IconDrawing.h"
#include "platform/bitmap/TBitmapSurface.h"
#include "platform/bitmap/TDIBitmap.h"
#include "platform/os/Win32Text.h"
#include "platform/text/CodePage.h"
#include "runtime/ReadmeLinks.h"

namespace qv {
namespace {

const wchar_t kClassName[] = L"TtntfrmQuorvex";
enum : int { kIdLang = 100, kIdReadme, kIdCopyTo, kIdAgree, kIdIcons };
constexpr int kClientWidth = 545, kClientHeight = 466, kStripHeight = 41, kSplitter = 8;

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring WindowText(HWND hwnd) {
    std::wstring text(size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, &text[0], int(text.size()))));
    return text;
}

// A tile as the Linux viewer draws it: the window colour, the icon's image for the list's size
// and colour depth centred on it, drawn through its mask.
HBITMAP DrawTile(TQVIcon& icon, uint16_t bitCount, int width, int height) {
    TDIBitmap tile(width, height, 32);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const uint32_t background = 0xFF000000u | GetRValue(window) << 16 | GetGValue(window) << 8 | GetBValue(window);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) tile.SetPixel(x, y, background);
    try {
        const int k = icon.Count() ? icon.FindImage(bitCount, uint8_t(width), uint8_t(height)) : -1;
        if (k >= 0 && !icon.IsPngImage(k)) {
            const std::unique_ptr<TDIBitmap> image = icon.GetImageBitmap(k);
            const std::unique_ptr<TDIBitmap> mask = icon.GetMaskBitmap(k);
            if (image) {
                TBitmapSurface surface(tile);
                const int x = (width - image->Width()) / 2, y = (height - image->Height()) / 2;
                if (image->BitCount() == 32)
                    DrawBitmapBlended(*image, nullptr, x, y, surface);
                else
                    DrawBitmapMasked(*image, mask.get(), x, y, surface);
            }
        }
    } catch (const std::exception&) {
        // an image that cannot be drawn leaves the tile empty
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as the bitmap keeps its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits)
        for (int y = 0; y < height; ++y)
            std::copy_n(tile.ScanLine(y), size_t(width) * 4,
                        static_cast<uint8_t*>(bits) + size_t(height - 1 - y) * size_t(width) * 4);
    return bitmap;
}

// Only web and mail addresses are opened from the read-me.
bool IsOpenableLink(const std::wstring& link) {
    std::wstring lower = link;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::towlower);
    return lower.rfind(L"http://", 0) == 0 || lower.rfind(L"https://", 0) == 0 || lower.rfind(L"mailto:", 0) == 0 ||
           lower.rfind(L"www.", 0) == 0;
}

}  // namespace

bool TWinMainWindow::Register(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TWinMainWindow::WndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
}

bool TWinMainWindow::Create(HINSTANCE instance, bool quiet) {
    FInstance = instance;
    FQuiet = quiet;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    FHandle = CreateWindowExW(0, kClassName, L"Quorvex", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              instance, this);
    if (!FHandle) return false;
    CreateControls();
    try {
        ReadPackage();
    } catch (const std::exception& e) {
        Report(e.what());
    }
    ApplyLanguage();
    Layout();
    return true;
}

HWND TWinMainWindow::MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, int id) {
    HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, FHandle,
                                   reinterpret_cast<HMENU>(INT_PTR(id)), FInstance, nullptr);
    if (FFont) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), TRUE);
    return control;
}

void TWinMainWindow::CreateControls() {
    SetFont(L"Tahoma", 8);
    FLangLabel = MakeControl(L"STATIC", L"Language:", SS_RIGHT, 0);
    FLang = MakeControl(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kIdLang);
    FReadme = MakeControl(MSFTEDIT_CLASS, L"", ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL | WS_BORDER,
                          kIdReadme);
    SendMessageW(FReadme, EM_AUTOURLDETECT, AURL_ENABLEURL, 0);
    SendMessageW(FReadme, EM_SETEVENTMASK, 0, ENM_LINK);
    FDragLabel = MakeControl(L"STATIC", L"Drag and drop icons", 0, 0);
    FOrLabel = MakeControl(L"STATIC", L"or", 0, 0);
    FCopyTo = MakeControl(L"BUTTON", L"&Copy to...", BS_PUSHBUTTON | WS_TABSTOP, kIdCopyTo);
    FAgree = MakeControl(L"BUTTON", L"&Agree", BS_PUSHBUTTON | WS_TABSTOP, kIdAgree);
    FIcons = MakeControl(WC_LISTVIEWW, L"", LVS_ICON | LVS_AUTOARRANGE | WS_BORDER | WS_TABSTOP, kIdIcons);
    SetWindowTextW(FCopyTo, L"&Copy to...");
}

// The Linux viewer's order: a step that fails ends the reading and keeps what was read.
void TWinMainWindow::ReadPackage() {
    FPackage.ReadInfo([this](bool agree) { FAgreeStep = agree; });
    const TPackageInfo& info = FPackage.Info();
    if (!info.FPackName.empty()) SetWindowTextW(FHandle, Wide(AnsiToUnicode(info.FPackName)).c_str());
    FBannerShown = FPackage.HasBanner();
    FPackage.ReadLanguages();
    for (const std::u16string& language : FPackage.Languages())
        SendMessageW(FLang, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(language).c_str()));
    SendMessageW(FLang, CB_SETCURSEL, FPackage.Languages().empty() ? WPARAM(-1) : 0, 0);
    const int width = info.FShowIconWidth, height = info.FShowIconHeight;
    FImages = ImageList_Create(std::max(width, 1), std::max(height, 1), ILC_COLOR32, 16, 16);
    ListView_SetImageList(FIcons, FImages, LVSIL_NORMAL);
    FPackage.ReadIcons([this](int index) { AddIcon(index); });
}

void TWinMainWindow::AddIcon(int index) {
    const TPackageInfo& info = FPackage.Info();
    const int width = info.FShowIconWidth, height = info.FShowIconHeight;
    HBITMAP tile = width > 0 && height > 0 ? DrawTile(FPackage.Icon(index), info.FShowIconBit, width, height) : nullptr;
    const int image = tile ? ImageList_Add(FImages, tile, nullptr) : -1;
    if (tile) DeleteObject(tile);
    std::wstring name = Wide(FPackage.IconName(index));
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.iImage = image;
    item.pszText = &name[0];
    ListView_InsertItem(FIcons, &item);
}

void TWinMainWindow::ApplyLanguage() {
    // With no language selected this reads language -1, which fails as in the Linux viewer.
    const int n = int(SendMessageW(FLang, CB_GETCURSEL, 0, 0));
    try {
        SetWindowTextW(FReadme, Wide(TWinPackage::Readme(n)).c_str());
        const TUnicodeStringList texts = TWinPackage::LanguageTexts(n);
        std::wstring fontName;
        int fontSize = 0;
        for (const std::u16string& line : texts.Lines()) {
            const size_t eq = line.find(u'=');
            if (eq == std::u16string::npos) continue;
            const std::u16string key = line.substr(0, eq);
            const std::wstring value = Wide(line.substr(eq + 1));
            if (key == u"labeldragdrop") SetWindowTextW(FDragLabel, value.c_str());
            else if (key == u"labeldragor") SetWindowTextW(FOrLabel, value.c_str());
            else if (key == u"buttoncopyto") SetWindowTextW(FCopyTo, value.c_str());
            else if (key == u"buttonagree") SetWindowTextW(FAgree, value.c_str());
            else if (key == u"fontname") fontName = value;
            else if (key == u"fontsize") fontSize = _wtoi(value.c_str());
            else FCopyTexts[key] = line.substr(eq + 1);
        }
        if (!fontName.empty() || fontSize > 0) SetFont(fontName.empty() ? L"Tahoma" : fontName, fontSize > 0 ? fontSize : 8);
    } catch (const std::exception& e) {
        Report(e.what());
    }
}

void TWinMainWindow::SetFont(const std::wstring& name, int points) {
    HDC screen = GetDC(nullptr);
    const int pixels = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    HFONT font = CreateFontW(pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, name.c_str());
    for (HWND control : {FLangLabel, FLang, FReadme, FDragLabel, FOrLabel, FCopyTo, FAgree, FIcons})
        if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (FFont) DeleteObject(FFont);
    FFont = font;
}

void TWinMainWindow::Layout() {
    RECT client{};
    GetClientRect(FHandle, &client);
    const int w = client.right, h = client.bottom;
    const int top = FAgreeStep ? h - kStripHeight - kSplitter : std::min(FTopHeight, h);
    MoveWindow(FLangLabel, 8, 8, 70, 20, TRUE);
    MoveWindow(FLang, 84, 5, std::max(w - 92, 40), 200, TRUE);
    MoveWindow(FReadme, 0, 32, w, std::max(top - 32, 0), TRUE);
    const int strip = top + kSplitter;
    MoveWindow(FDragLabel, 8, strip + 12, std::max(w - 8 - 169 - 40, 0), 20, TRUE);
    MoveWindow(FOrLabel, w - 169 - 30, strip + 12, 24, 20, TRUE);
    MoveWindow(FCopyTo, w - 169 - 4, strip + 6, 169, 28, TRUE);
    MoveWindow(FAgree, (w - 169) / 2, strip + 6, 169, 28, TRUE);
    MoveWindow(FIcons, 0, strip + kStripHeight, w, std::max(h - strip - kStripHeight, 0), TRUE);
    for (HWND c : {FDragLabel, FOrLabel, FCopyTo, FIcons}) ShowWindow(c, FAgreeStep ? SW_HIDE : SW_SHOW);
    ShowWindow(FAgree, FAgreeStep ? SW_SHOW : SW_HIDE);
}

void TWinMainWindow::AgreeClick() {
    FAgreeStep = false;
    RECT client{};
    GetClientRect(FHandle, &client);
    FTopHeight = client.bottom / 6;
    Layout();
}

void TWinMainWindow::Report(const std::string& message) {
    FErrors.push_back(message);
    if (!FQuiet)
        MessageBoxW(FHandle, WideFromUtf8(message).c_str(), WindowText(FHandle).c_str(), MB_OK | MB_ICONERROR);
}

std::u16string TWinMainWindow::CopyText(const std::u16string& key) const {
    const auto it = FCopyTexts.find(key);
    return it == FCopyTexts.end() ? std::u16string() : it->second;
}

std::wstring TWinMainWindow::Title() const { return WindowText(FHandle); }
int TWinMainWindow::LanguageCount() const { return int(SendMessageW(FLang, CB_GETCOUNT, 0, 0)); }
std::wstring TWinMainWindow::LanguageText() const { return WindowText(FLang); }
int TWinMainWindow::IconCount() const { return ListView_GetItemCount(FIcons); }

int TWinMainWindow::ReadmeChars() const {
    // Counted as plain text with one character per line break, as the Linux viewer counts it.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return int(SendMessageW(FReadme, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

bool TWinMainWindow::OnNotify(const NMHDR& header) {
    if (header.idFrom != kIdReadme || header.code != EN_LINK) return false;
    const auto& link = reinterpret_cast<const ENLINK&>(header);
    if (link.msg != WM_LBUTTONUP) return false;
    std::wstring text(size_t(link.chrg.cpMax - link.chrg.cpMin) + 1, L'\0');
    TEXTRANGEW range{link.chrg, &text[0]};
    text.resize(size_t(SendMessageW(FReadme, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
    if (IsOpenableLink(text)) ShellExecuteW(FHandle, L"open", text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

LRESULT TWinMainWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        if (FIcons) Layout();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kIdAgree && HIWORD(wParam) == BN_CLICKED) AgreeClick();
        if (LOWORD(wParam) == kIdLang && HIWORD(wParam) == CBN_SELCHANGE) ApplyLanguage();
        return 0;
    case WM_NOTIFY:
        if (OnNotify(*reinterpret_cast<const NMHDR*>(lParam))) return 0;
        break;
    case WM_DESTROY:
        if (FFont) DeleteObject(FFont);
        FFont = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(FHandle, msg, wParam, lParam);
}

LRESULT CALLBACK TWinMainWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<TWinMainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->FHandle = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TWinMainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Handle(msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace qv
