#include "runtime/win32/TWinMainWindow.h"

#include <richedit.h>
#include <windowsx.h>
#include <shellapi.h>

#include <algorithm>

#include "common/PathEdit.h"
#include "common/win32/qvMessageDlgFormW.h"
#include "format/NameValue.h"
#include "format/StrConvert.h"
#include "format/TPackageLayout.h"
#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"
#include "platform/os/Win32Text.h"
#include "platform/res/EResDamaged.h"
#include "platform/text/CodePage.h"
#include "runtime/FormatW.h"
#include "runtime/IconFileNames.h"
#include "runtime/Mnemonics.h"
#include "runtime/PackageResources.h"
#include "runtime/TCommandStripFit.h"
#include "runtime/TDragFolderMark.h"
#include "runtime/TPrivateFolderCopyHost.h"
#include "runtime/win32/IconBitmaps.h"
#include "runtime/win32/PngBitmap.h"
#include "runtime/win32/TWinDropSource.h"
#include "runtime/win32/TWinFileDataObject.h"
#include "runtime/win32/TWinSeams.h"
#include "runtime/win32/WinDpi.h"
#include "runtime/win32/WinWindowClass.h"

namespace qv {
namespace {

const wchar_t kClassName[] = L"TtntfrmQuorvex";
enum : int { kIdLang = 100, kIdReadme, kIdCopyTo, kIdAgree, kIdIcons, kIdBanner };
// Posted when a tile met a damaged image: its error box comes after the list's paint.
constexpr UINT kShowDamage = WM_APP + 1;
constexpr int kClientWidth = 545, kClientHeight = 466, kHeaderHeight = 31, kStripHeight = 33, kSplitter = 8;
constexpr int kMaxFontPoints = 1638;
// The strip's design distances: the hint from the left edge, the copy button and the word before
// it from the right edge.
constexpr int kListMargins = 8, kHintLeft = 8, kCopyToRightGap = 9;
constexpr int kOrRightGap = kCopyToRightGap + TCommandStripFit::kCopyToWidth + 8;

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring WindowText(HWND hwnd) {
    std::wstring text(size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, &text[0], int(text.size()))));
    return text;
}

// Only web and mail addresses are opened from the read-me.
bool IsOpenableLink(const std::wstring& link) {
    std::wstring lower = link;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::towlower);
    return lower.rfind(L"http://", 0) == 0 || lower.rfind(L"https://", 0) == 0 || lower.rfind(L"mailto:", 0) == 0 ||
           lower.rfind(L"www.", 0) == 0;
}

// size > 0 in points, < 0 a character height in design pixels; both at the window's DPI.
HFONT MakeFont(const std::wstring& name, int size, UINT dpi) {
    const int height = size > 0 ? -MulDiv(std::min(size, kMaxFontPoints), int(dpi), 72) : ToDpi(size, dpi);
    return CreateFontW(std::max(height, -kMaxFontPoints), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, name.c_str());
}

// The message dialog keeps its captions between messages; a program without its pictures has no
// dialog and so no captions to set.
void SetMessageDlgCaption(TMessageButton button, const std::wstring& caption) {
    if (frmqvMessageDlgFormW) frmqvMessageDlgFormW->SetCaption(button, caption);
}

void SetFont(HWND control, HFONT font) { SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

}  // namespace

TWinMainWindow::~TWinMainWindow() {
    RemoveTempFolders();
    for (HFONT font : {FFormFont, FTextFont, FReadmeFont})
        if (font) DeleteObject(font);
}

bool TWinMainWindow::Create(HINSTANCE instance) {
    FInstance = instance;
    RegisterWindowClass(kClassName, &TWinMainWindow::WndProc, LoadIconW(instance, L"MAINICON"));
    FDpi = WindowDpi(nullptr);
    RECT frame{0, 0, ToDpi(kClientWidth, FDpi), ToDpi(kClientHeight, FDpi)};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    FHandle = CreateWindowExW(0, kClassName, L"Quorvex", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              std::max(int(work.left), int(work.left + work.right - w) / 2),
                              std::max(int(work.top), int(work.top + work.bottom - h) / 2), w, h, nullptr, nullptr,
                              instance, this);
    if (!FHandle) return false;
    FDpi = WindowDpi(FHandle);
    CreateControls();
    FCopyToDialog.Create(FHandle);
    Reported([] { EnsureMessageDlgForm(); });
    Refont();
    Reported([this] { ReadPackage(); });
    Reported([this] { ApplyLanguage(); });
    Layout();
    // The items come last: the start's fonts and sizes then reach an empty list, not every icon.
    Reported([this] { ShowIcons(); });
    return true;
}

HWND TWinMainWindow::MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, int id) {
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, FHandle,
                           reinterpret_cast<HMENU>(INT_PTR(id)), FInstance, nullptr);
}

void TWinMainWindow::CreateControls() {
    FLangLabel = MakeControl(L"STATIC", L"Language:", SS_NOPREFIX, 0);
    FLang = MakeControl(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kIdLang);
    FReadme = MakeControl(MSFTEDIT_CLASS, L"", ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL | WS_TABSTOP,
                          kIdReadme);
    SendMessageW(FReadme, EM_AUTOURLDETECT, AURL_ENABLEURL, 0);
    SendMessageW(FReadme, EM_SETEVENTMASK, 0, ENM_LINK);
    FDragLabel = MakeControl(L"STATIC", L"tntlblDragDrop", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0);
    FOrLabel = MakeControl(L"STATIC", L"tntlblDragOr", SS_RIGHT | SS_NOPREFIX, 0);
    FCopyTo = MakeControl(L"BUTTON", L"tntbtncopyto", BS_PUSHBUTTON | WS_TABSTOP, kIdCopyTo);
    FAgree = MakeControl(L"BUTTON", L"tntbtnAgree", BS_PUSHBUTTON | WS_TABSTOP, kIdAgree);
    // A virtual list: the items are only a count, and their texts and tiles are asked for as they
    // come into view, so thousands of icons cost no more at start than a few.
    FIcons = MakeControl(WC_LISTVIEWW, L"",
                         LVS_ICON | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS | LVS_OWNERDATA | WS_TABSTOP, kIdIcons);
    ListView_SetExtendedListViewStyle(FIcons, LVS_EX_DOUBLEBUFFER);
    SetWindowSubclass(FIcons, &TWinMainWindow::IconListProc, 0, reinterpret_cast<DWORD_PTR>(this));
    FBanner = MakeControl(L"STATIC", L"", SS_BITMAP | SS_NOTIFY, kIdBanner);
    ShowWindow(FBanner, SW_HIDE);
    ShowWindow(FAgree, SW_HIDE);
}

// The Linux viewer's order: a step that fails ends the reading and keeps what was read.
void TWinMainWindow::ReadPackage() {
    FPackage.ReadInfo([this](bool agree) { FAgreeStep = agree; });
    const TPackageInfo& info = FPackage.Info();
    if (!info.FPackName.empty()) {
        FApplicationTitle = UnicodeToUtf8(AnsiToUnicode(info.FPackName));
        SetWindowTextW(FHandle, Wide(AnsiToUnicode(info.FPackName)).c_str());
    }
    ShowingDamage([this] { LoadBanner(); });
    ShowingDamage([this] { FPackage.ReadLanguages(); });
    for (const std::u16string& language : FPackage.Languages())
        SendMessageW(FLang, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(language).c_str()));
    SendMessageW(FLang, CB_SETCURSEL, FPackage.Languages().empty() ? WPARAM(-1) : 0, 0);
    FitLanguageList();
    const int width = info.FShowIconWidth, height = info.FShowIconHeight;
    FImages = ImageList_Create(std::max(width, 1), std::max(height, 1), ILC_COLOR32, 16, 16);
    ListView_SetImageList(FIcons, FImages, LVSIL_NORMAL);
    FPackage.ReadIcons();
}

// The banner is optional: no resource, or data that is not a PNG picture, leaves it hidden. Its
// link is its hint, shown as a tooltip, and opened on a click.
void TWinMainWindow::LoadBanner() {
    const TPackageInfo& info = FPackage.Info();
    if (info.FBannerUrl) {
        FBannerTip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, FHandle,
                                     nullptr, FInstance, nullptr);
        std::wstring tip = Wide(AnsiToUnicode(*info.FBannerUrl));
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = FHandle;
        tool.uId = reinterpret_cast<UINT_PTR>(FBanner);
        tool.lpszText = &tip[0];
        SendMessageW(FBannerTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    const TResView* banner = FPackage.Banner();
    HBITMAP picture = banner ? DecodePngBitmap(banner->data, banner->size, GetSysColor(COLOR_BTNFACE)) : nullptr;
    if (!picture) return;
    SendMessageW(FBanner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    FBannerShown = true;
}

void TWinMainWindow::tntimgBannerClick() {
    const TPackageInfo& info = FPackage.Info();
    if (info.FBannerUrl && !info.FBannerUrl->empty())
        ShellExecuteW(FHandle, L"open", Wide(AnsiToUnicode(*info.FBannerUrl)).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Item i of the list is icon i, as many items as icons were read (a failing icon ends the list)
// and have a name: an icon without one ends the list with the name list's error, as filling the
// list item by item did. Image i of the image list is its tile, drawn the first time the list
// asks for it, so only the tiles in view are drawn at start.
void TWinMainWindow::ShowIcons() {
    const int count = std::min(FPackage.IconCount(), FPackage.IconNameCount());
    FTileDrawn.assign(size_t(count), false);
    if (FImages) ImageList_SetImageCount(FImages, UINT(count));
    ListView_SetItemCountEx(FIcons, count, LVSICF_NOSCROLL);
    if (count < FPackage.IconCount()) FPackage.IconName(count);  // throws "List index out of bounds"
}

// The first icon from start on (wrapping round) whose name begins with the typed text, as the
// list finds items by their text.
int TWinMainWindow::FindIcon(const LVFINDINFOW& find, int start) const {
    const int count = IconCount();
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz || count == 0) return -1;
    const std::wstring typed = find.psz;
    for (int n = 0; n < count; ++n) {
        const int index = (std::max(start, 0) + n) % count;
        const std::wstring name = Wide(FPackage.IconName(index));
        if (name.size() >= typed.size() &&
            CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.c_str(), int(typed.size()), typed.c_str(),
                           int(typed.size())) == CSTR_EQUAL)
            return index;
        if (!(find.flags & LVFI_WRAP) && index == count - 1) break;
    }
    return -1;
}

int TWinMainWindow::TileImage(int index) {
    if (index < 0 || size_t(index) >= FTileDrawn.size()) return -1;
    if (!FTileDrawn[size_t(index)]) {
        FTileDrawn[size_t(index)] = true;
        const TPackageInfo& info = FPackage.Info();
        const int width = info.FShowIconWidth, height = info.FShowIconHeight;
        if (width > 0 && height > 0) {
            HBITMAP tile = nullptr;
            try {
                tile = DrawIconTile(FPackage.Icon(index), info.FShowIconBit, width, height, GetSysColor(COLOR_WINDOW));
            } catch (const EResDamaged& e) {
                // A damaged image is never drawn: the tile stays empty and the part is named.
                FDamage.push_back(e.what());
                PostMessageW(FHandle, kShowDamage, 0, 0);
            }
            if (tile) {
                ImageList_Replace(FImages, index, tile, nullptr);
                DeleteObject(tile);
            }
        }
    }
    return index;
}

// ---- Language application ---------------------------------------------------------------------

void TWinMainWindow::tntcboIconPackLangSelect() {
    Reported([this] { ApplyLanguage(); });
}

void TWinMainWindow::ApplyLanguage() {
    // With no language selected this reads language -1, which fails as in the Linux viewer.
    const int n = int(SendMessageW(FLang, CB_GETCURSEL, 0, 0));
    ShowingDamage([this, n] { SetWindowTextW(FReadme, Wide(TWinPackage::Readme(n)).c_str()); });
    const TUnicodeStringList texts = TWinPackage::LanguageTexts(n);
    std::u16string name, value;
    for (const std::u16string& line : texts.Lines()) {
        SplitNameValueW(line, name, value);
        ApplyText(name, value);
    }
    WidenForCommandStrip();
    Layout();
}

void TWinMainWindow::ApplyText(const std::u16string& key, const std::u16string& value) {
    const std::wstring text = Wide(value);
    TWinCopyToDialog::TTexts& dialog = FCopyToDialog.Texts();
    if (key == u"labeldragdrop") SetWindowTextW(FDragLabel, text.c_str());
    else if (key == u"labeldragor") SetWindowTextW(FOrLabel, text.c_str());
    else if (key == u"buttoncopyto") {
        SetWindowTextW(FCopyTo, text.c_str());
        FCopyToDialog.SetCaption(Wide(RemoveMnemonics(value)));
    } else if (key == u"checkselectonly") FCopyToDialog.SetControlCaption("tntchkSelectOnly", text);
    else if (key == u"buttonbrowse") FCopyToDialog.SetControlCaption("tntbtnBrowse", text);
    else if (key == u"buttonstart") FCopyToDialog.SetControlCaption("tntbtnStart", text);
    else if (key == u"buttonagree") SetWindowTextW(FAgree, text.c_str());
    else if (key == u"confirmmakefolder") dialog.ConfirmMakeFolder = value;
    else if (key == u"errormakefolder") dialog.ErrorMakeFolder = value;
    else if (key == u"confirmoverwrite") dialog.ConfirmOverwrite = value;
    else if (key == u"errormakefile") dialog.ErrorMakeFile = FErrorMakeFileText = value;
    else if (key == u"titleconfirm") dialog.TitleConfirm = value;
    else if (key == u"titleerror") dialog.TitleError = value;
    else if (key == u"buttonYes") SetMessageDlgCaption(mbYes, text);
    else if (key == u"buttonNo") SetMessageDlgCaption(mbNo, text);
    else if (key == u"buttonCancel") SetMessageDlgCaption(mbCancel, text);
    else if (key == u"buttonNoToAll") SetMessageDlgCaption(mbNoToAll, text);
    else if (key == u"buttonYesToAll") SetMessageDlgCaption(mbYesToAll, text);
    else if (key == u"fontname") {
        // Font names are kept in the system code page.
        FFontName = Wide(AnsiToUnicode(UnicodeToAnsi(value)));
        Refont();
    } else if (key == u"fontsize") {
        // A negative size is a character height in pixels; 0 leaves the fonts as they are.
        if (const int size = StrToIntW(value)) FFontSize = size;
        Refont();
    }
}

// The form is Tahoma 8 pt and the read-me Tahoma 13 pixels high; the language's font name and
// size apply to the labels but tntlblLang, the read-me, the buttons, and the copy-to dialog's box
// and buttons.
void TWinMainWindow::Refont() {
    HFONT form = MakeFont(L"Tahoma", 8, FDpi);
    HFONT text = MakeFont(FFontName, FFontSize ? FFontSize : 8, FDpi);
    HFONT readme = MakeFont(FFontName, FFontSize ? FFontSize : -13, FDpi);
    for (HWND control : {FLangLabel, FLang, FIcons}) SetFont(control, form);
    for (HWND control : {FDragLabel, FOrLabel, FCopyTo, FAgree}) SetFont(control, text);
    SetFont(FReadme, readme);
    FCopyToDialog.SetFonts(form, text);
    for (HFONT old : {FFormFont, FTextFont, FReadmeFont})
        if (old) DeleteObject(old);
    FFormFont = form;
    FTextFont = text;
    FReadmeFont = readme;
}

// ---- Layout, splitter, agreement ---------------------------------------------------------------

void TWinMainWindow::Place(HWND control, int x, int y, int width, int height) const {
    MoveWindow(control, ToDpi(x, FDpi), ToDpi(y, FDpi), ToDpi(width, FDpi), ToDpi(height, FDpi), TRUE);
}

// The width the control's text takes in its font, in design pixels (rounded up).
int TWinMainWindow::TextWidth(HWND control) const { return TextWidth(control, WindowText(control)); }

int TWinMainWindow::TextWidth(HWND control, const std::wstring& text) const {
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return (size.cx * 96 + int(FDpi) - 1) / int(FDpi);
}

// The strip's lengths for its texts: the hint and the word as wide as their texts, the copy button
// as wide as its caption wants.
TWinMainWindow::TStrip TWinMainWindow::StripFit() const {
    SIZE ideal{};
    Button_GetIdealSize(FCopyTo, &ideal);
    const int button = TCommandStripFit::CopyButtonWidth(FromDpi(ideal.cx, FDpi) + 1);
    return {TextWidth(FDragLabel), TextWidth(FOrLabel), button, TCommandStripFit::WordRightGap(kOrRightGap, button)};
}

// In design pixels; Place scales them to the window's DPI.
void TWinMainWindow::Layout() {
    RECT client{};
    GetClientRect(FHandle, &client);
    const int w = FromDpi(client.right, FDpi), h = FromDpi(client.bottom, FDpi);
    const int top = std::clamp(FAgreeStep ? h - kStripHeight - kSplitter : FTopHeight, kHeaderHeight, std::max(h, kHeaderHeight));
    Place(FLangLabel, 8, 8, 56, 16);
    Place(FLang, 64, 6, 137, 200);
    Place(FBanner, w - 88, 0, 88, 31);
    ShowWindow(FBanner, FBannerShown ? SW_SHOW : SW_HIDE);
    Place(FReadme, 0, kHeaderHeight, w, top - kHeaderHeight);
    const int strip = top + kSplitter;
    const TStrip fit = StripFit();
    Place(FDragLabel, kHintLeft, strip + 10, fit.Hint, 16);
    Place(FOrLabel, w - fit.WordGap - fit.Word, strip + 10, fit.Word, 16);
    Place(FCopyTo, w - kCopyToRightGap - fit.Button, strip + 4, fit.Button, 25);
    Place(FAgree, 128, strip + 4, std::max(w - 256, 0), 25);
    Place(FIcons, 0, strip + kStripHeight, w, std::max(h - strip - kStripHeight, 0));
    for (HWND c : {FDragLabel, FOrLabel, FCopyTo, FIcons}) ShowWindow(c, FAgreeStep ? SW_HIDE : SW_SHOW);
    ShowWindow(FAgree, FAgreeStep ? SW_SHOW : SW_HIDE);
}

// The drop-down list of languages is as wide as its longest name needs (never narrower than the box).
int TWinMainWindow::LanguageListWidthNeeded() const {
    int widest = 0;
    for (const std::u16string& language : FPackage.Languages()) widest = std::max(widest, TextWidth(FLang, Wide(language)));
    return widest + kListMargins + GetSystemMetrics(SM_CXVSCROLL) * 96 / int(FDpi);
}

void TWinMainWindow::FitLanguageList() {
    SendMessageW(FLang, CB_SETDROPPEDWIDTH, WPARAM(ToDpi(LanguageListWidthNeeded(), FDpi)), 0);
}

// The window grows (never shrinks) until the strip's texts fit side by side, within the work area.
void TWinMainWindow::WidenForCommandStrip() {
    RECT client{}, window{}, work{};
    GetClientRect(FHandle, &client);
    GetWindowRect(FHandle, &window);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int frame = (window.right - window.left) - client.right;
    const int w = FromDpi(client.right, FDpi);
    const TStrip fit = StripFit();
    const int needed = TCommandStripFit::StripWidthNeeded(kHintLeft, fit.Hint, fit.Word, fit.WordGap);
    const int wanted = TCommandStripFit::WidenedWidth(w, w, needed, FromDpi(work.right - work.left - frame, FDpi));
    if (wanted > w)
        SetWindowPos(FHandle, nullptr, 0, 0, ToDpi(wanted, FDpi) + frame, window.bottom - window.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<std::string> TWinMainWindow::CutTexts() const {
    std::vector<std::string> cut;
    const TStrip fit = StripFit();
    RECT hint{}, word{};
    GetWindowRect(FDragLabel, &hint);
    GetWindowRect(FOrLabel, &word);
    const auto narrower = [this](HWND control, int wanted) {
        RECT r{};
        GetWindowRect(control, &r);
        return FromDpi(r.right - r.left, FDpi) + 1 < wanted;
    };
    if (narrower(FDragLabel, fit.Hint)) cut.push_back("tntlblDragDrop");
    if (narrower(FOrLabel, fit.Word)) cut.push_back("tntlblDragOr");
    if (narrower(FCopyTo, fit.Button)) cut.push_back("tntbtnCopyTo");
    if (hint.right > word.left) cut.push_back("tntlblDragDrop+tntlblDragOr");
    if (FromDpi(int(SendMessageW(FLang, CB_GETDROPPEDWIDTH, 0, 0)), FDpi) + 1 < LanguageListWidthNeeded())
        cut.push_back("tntcboIconPackLang");
    return cut;
}

// The splitter is the band between the read-me and the strip: dragging it resizes the top.
bool TWinMainWindow::OnSplitter(UINT msg, LPARAM lParam) {
    const int y = FromDpi(GET_Y_LPARAM(lParam), FDpi);
    const bool onBand = y >= FTopHeight && y < FTopHeight + kSplitter && !FAgreeStep;
    switch (msg) {
    case WM_SETCURSOR:
        return false;
    case WM_LBUTTONDOWN:
        if (!onBand) return false;
        FSplitting = true;
        SetCapture(FHandle);
        return true;
    case WM_MOUSEMOVE:
        if (onBand || FSplitting) SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZENS)));
        if (!FSplitting) return false;
        FTopHeight = std::max(kHeaderHeight, y);
        Layout();
        return true;
    case WM_LBUTTONUP:
        if (!FSplitting) return false;
        FSplitting = false;
        ReleaseCapture();
        return true;
    }
    return false;
}

void TWinMainWindow::tntbtnAgreeClick() {
    FAgreeStep = false;
    RECT client{};
    GetClientRect(FHandle, &client);
    FTopHeight = std::max(kHeaderHeight, FromDpi(client.bottom, FDpi) / 6);
    Layout();
}

// ---- Copying ----------------------------------------------------------------------------------

bool TWinMainWindow::IconSelected(int index) const {
    return ListView_GetItemState(FIcons, index, LVIS_SELECTED) & LVIS_SELECTED;
}

std::vector<TIconCopyItem> TWinMainWindow::CopyItems(bool selectedOnly) const {
    std::vector<TIconCopyItem> items;
    const int count = std::min(IconCount(), FPackage.IconCount());
    for (int i = 0; i < count; ++i) {
        if (selectedOnly && !IconSelected(i)) continue;
        items.push_back({i, &FPackage.Icon(i), FPackage.IconName(i), FPackage.IconFileName(i)});
    }
    return items;
}

std::vector<std::string> TWinMainWindow::CopyIconsTo(const std::string& folder, bool selectedOnly, TIconCopyHost& host) {
    if (!selectedOnly) ReadAheadPackage();
    return TIconCopier(host).CopyIconsTo(folder, std::min(IconCount(), FPackage.IconCount()), CopyItems(selectedOnly));
}

void TWinMainWindow::PrepareCopyTo() {
    const std::string packFolder = SafeFolderStem(UnicodeToUtf8(AnsiToUnicode(FPackage.Info().FPackName)));
    FCopyToDialog.Prepare(GetProgramDir() + packFolder + "/", ListView_GetSelectedCount(FIcons) > 0, packFolder,
                          [this](const std::string& folder, bool selectedOnly, TIconCopyHost& host) {
                              return CopyIconsTo(folder, selectedOnly, host);
                          });
}

void TWinMainWindow::tntbtnCopyToClick() {
    PrepareCopyTo();
    FCopyToDialog.ShowModal();
}

// ---- Dragging out -----------------------------------------------------------------------------

std::vector<std::string> TWinMainWindow::dfsIconsDrop() {
    EnableWindow(FIcons, FALSE);
    std::vector<std::string> paths;
    const std::string temp = GetTempDirectory();
    const std::string stem = UnicodeToUtf8(AnsiToUnicode(FPackage.Info().FPackName));
    const std::string folder = DirectoryExists(temp) ? MakeNewNumberedFolder(temp, stem) : std::string();
    if (folder.empty()) {
        Seams().MessageDlg(FormatW(FErrorMakeFileText, u""), mtError, mbOK, FCopyToDialog.Texts().TitleError);
    } else {
        // Remembered at once: the folder is this run's own, so it goes even when writing fails.
        FTempFolders.push_back(folder);
        TDragFolderMark::Write(folder);
        TPrivateFolderCopyHost host([&paths](const std::string& path) { paths.push_back(path); });
        const std::vector<TIconCopyItem> items = CopyItems(true);
        if (items.size() == size_t(IconCount())) ReadAheadPackage();
        Reported([&] { TIconCopier(host).CopyIconsTo(AppendBackslash(folder), IconCount(), items); });
    }
    EnableWindow(FIcons, TRUE);
    return paths;
}

LRESULT CALLBACK TWinMainWindow::IconListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self) {
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) {
        auto* window = reinterpret_cast<TWinMainWindow*>(self);
        window->FDragStartX = GET_X_LPARAM(lParam);
        window->FDragStartY = GET_Y_LPARAM(lParam);
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// The list's own detection has seen a short move with a button held; the gesture is followed
// from here until it is far enough, changes, or ends.
bool TWinMainWindow::DragGesture(DWORD button) {
    constexpr WPARAM kHeld = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2 | MK_SHIFT | MK_CONTROL;
    const auto farEnough = [this](POINT p) { return std::abs(FDragStartX - p.x) >= 10 || std::abs(FDragStartY - p.y) >= 10; };
    SetCapture(FIcons);
    bool start = false;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == FIcons) {
            if ((msg.wParam & kHeld) != button || GetKeyState(VK_MENU) < 0) break;
            if (farEnough(POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)})) {
                start = true;
                break;
            }
            continue;
        }
        const bool ends = (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK) || msg.message == WM_KEYDOWN ||
                          msg.message == WM_CAPTURECHANGED;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (ends) break;
    }
    if (GetCapture() == FIcons) ReleaseCapture();
    return start;
}

IDataObject* TWinMainWindow::MakeDragData() {
    return new TWinFileDataObject([this] { return dfsIconsDrop(); });
}

void TWinMainWindow::SelectAllIcons() { ListView_SetItemState(FIcons, -1, LVIS_SELECTED, LVIS_SELECTED); }

void TWinMainWindow::StartDrag(DWORD button) {
    IDataObject* data = MakeDragData();
    auto* source = new TWinDropSource(button);
    DWORD effect = 0;
    DoDragDrop(data, source, DROPEFFECT_MOVE, &effect);
    data->Release();
    source->Release();
}

void TWinMainWindow::RemoveTempFolders() {
    for (const std::string& folder : FTempFolders) RemoveFolderTree(folder);
    FTempFolders.clear();
}

// ---- What the report tells --------------------------------------------------------------------

std::wstring TWinMainWindow::Title() const { return WindowText(FHandle); }
int TWinMainWindow::LanguageCount() const { return int(SendMessageW(FLang, CB_GETCOUNT, 0, 0)); }
std::wstring TWinMainWindow::LanguageText() const { return WindowText(FLang); }
int TWinMainWindow::IconCount() const { return ListView_GetItemCount(FIcons); }

std::vector<std::wstring> TWinMainWindow::IconCaptions() const {
    std::vector<std::wstring> captions;
    wchar_t text[1024];
    for (int i = 0; i < IconCount(); ++i) {
        ListView_GetItemText(FIcons, i, 0, text, 1024);
        captions.push_back(text);
    }
    return captions;
}

int TWinMainWindow::ReadmeChars() const {
    // Counted as plain text with one character per line break, as the Linux viewer counts it.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return int(SendMessageW(FReadme, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

// ---- Messages ---------------------------------------------------------------------------------

void TWinMainWindow::Reported(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Seams().ShowErrorBox(e.what());
    }
}

void TWinMainWindow::ShowingDamage(const std::function<void()>& step) {
    try {
        step();
    } catch (const EResDamaged& e) {
        // The part is named in the error box; what does not depend on it still shows.
        Seams().ShowErrorBox(e.what());
    }
}

bool TWinMainWindow::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.idFrom == kIdIcons && (header.code == LVN_BEGINDRAG || header.code == LVN_BEGINRDRAG)) {
        const DWORD button = header.code == LVN_BEGINDRAG ? MK_LBUTTON : MK_RBUTTON;
        if (DragGesture(button)) StartDrag(button);
        return true;
    }
    if (header.idFrom == kIdIcons && header.code == LVN_GETDISPINFOW) {
        LVITEMW& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
        if (item.mask & LVIF_IMAGE) item.iImage = TileImage(item.iItem);
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0 && item.iItem >= 0 &&
            item.iItem < IconCount()) {
            const std::wstring name = Wide(FPackage.IconName(item.iItem));
            const size_t n = std::min(name.size(), size_t(item.cchTextMax - 1));
            name.copy(item.pszText, n);
            item.pszText[n] = L'\0';
        }
        return true;
    }
    if (header.idFrom == kIdIcons && header.code == LVN_ODFINDITEMW) {
        const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
        result = FindIcon(find.lvfi, find.iStart);
        return true;
    }
    if (header.idFrom != kIdReadme || header.code != EN_LINK) return false;
    const auto& link = reinterpret_cast<const ENLINK&>(header);
    if (link.msg != WM_LBUTTONDOWN) return false;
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
    case WM_DPICHANGED: {
        FDpi = HIWORD(wParam);
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(FHandle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        Refont();
        FitLanguageList();
        WidenForCommandStrip();
        Layout();
        return 0;
    }
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == FBanner && FPackage.Info().FBannerHandCursor) {
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (OnSplitter(msg, lParam)) return 0;
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kIdAgree) tntbtnAgreeClick();
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kIdCopyTo) tntbtnCopyToClick();
        if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kIdLang) tntcboIconPackLangSelect();
        if (HIWORD(wParam) == STN_CLICKED && LOWORD(wParam) == kIdBanner) tntimgBannerClick();
        return 0;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) return result;
        break;
    }
    case kShowDamage:
        while (!FDamage.empty()) {
            const std::string message = FDamage.front();
            FDamage.erase(FDamage.begin());
            Seams().ShowErrorBox(message);
        }
        return 0;
    case WM_DESTROY:
        RemoveTempFolders();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(FHandle, msg, wParam, lParam);
}

LRESULT CALLBACK TWinMainWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<TWinMainWindow>(hwnd, msg, lParam);
    if (self && !self->FHandle) self->FHandle = hwnd;
    return self ? self->Handle(msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace qv
