/*
 * Writes what the shown main window displays as "name: value" lines to the inherited standard
 * output. From construction to destruction the object is the seams in force, so dialogs, error
 * boxes and folder openings become lines instead of user interface. Print first writes the moment
 * of showing, then builds the window's summary. It can then run a copy through the copy-to dialog
 * and a drag whose files are copied into a folder, and writes everything else in one piece. Errors
 * met before the copy go to FErrors; those met during it go to FCopyLines, steered by FCopying.
 */
#include "runtime/win32/TWinShownReport.h"

#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>

#include <cstdlib>

#include "platform/os/Win32Text.h"
#include "platform/text/CodePage.h"
#include "runtime/win32/TWinMainWindow.h"
#include "runtime/win32/TWinProgram.h"

namespace qv {
namespace {

// Whole seconds and the remainder are scaled apart so that now * 1000000 cannot overflow. With a
// frequency of 10000000 and now at 25000000: 2 * 1000000 + 5000000 * 1000000 / 10000000 gives
// 2500000. A zero frequency yields 0.
long long MonotonicMicroseconds() {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart ? now.QuadPart / frequency.QuadPart * 1000000 +
                                    now.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart
                              : 0;
}

std::string Line(const char* name, const std::string& value) { return std::string(name) + ": " + value + "\n"; }
std::string YesNo(bool value) { return value ? "yes" : "no"; }

// An unset variable reads as empty, so an empty value counts as unset.
std::string EnvironmentValue(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value ? Utf8FromWide(value) : std::string();
}

// Standard output as the process inherited it: a program of the window subsystem has no console,
// but a handle handed over by its starter is there all the same.
void WriteOut(const std::string& text) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    if (out && out != INVALID_HANDLE_VALUE) WriteFile(out, text.data(), DWORD(text.size()), &written, nullptr);
}

// The names a drop target sees for the offered formats.
std::string FormatName(CLIPFORMAT format) {
    if (format == CF_HDROP) return "CF_HDROP";
    wchar_t name[128];
    // A format with no registered name, such as another predefined one, appears as its number.
    const int n = GetClipboardFormatNameW(format, name, 128);
    return n > 0 ? Utf8FromWide(std::wstring(name, size_t(n))) : std::to_string(format);
}

std::string Offers(IDataObject& data) {
    std::string offers;
    IEnumFORMATETC* formats = nullptr;
    // Without an enumerator the list is empty.
    if (data.EnumFormatEtc(DATADIR_GET, &formats) != S_OK || !formats) return offers;
    FORMATETC format{};
    while (formats->Next(1, &format, nullptr) == S_OK) offers += (offers.empty() ? "" : ", ") + FormatName(format.cfFormat);
    formats->Release();
    return offers;
}

// The paths of a DROPFILES block, as a drop target reads them.
std::vector<std::wstring> DroppedPaths(IDataObject& data) {
    std::vector<std::wstring> paths;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data.GetData(&format, &medium) != S_OK) return paths;
    const auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    // The index 0xFFFFFFFF asks for the number of files.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The size query leaves out the terminator, so one extra unit is allocated, and resizing
        // to the copied length drops it again.
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, &path[0], UINT(path.size())));
        paths.push_back(path);
    }
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return paths;
}

int ShellItemCount(IDataObject& data) {
    FORMATETC format{CLIPFORMAT(RegisterClipboardFormatW(CFSTR_SHELLIDLIST)), nullptr, DVASPECT_CONTENT, -1,
                     TYMED_HGLOBAL};
    STGMEDIUM medium{};
    // -1 means the data offers no shell ID list; otherwise cidl is the number of items in the
    // list.
    if (data.GetData(&format, &medium) != S_OK) return -1;
    const int count = int(static_cast<const CIDA*>(GlobalLock(medium.hGlobal))->cidl);
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return count;
}

}  // namespace

// Any non-empty value turns report mode on.
bool TWinShownReport::Requested() { return !EnvironmentValue(L"QUORVEX_REPORT_SHOWN").empty(); }

// Install puts the report in force and returns the previous seams, which the destructor restores.
TWinShownReport::TWinShownReport() : FPrevious(TWinSeams::Install(this)) {}

TWinShownReport::~TWinShownReport() { TWinSeams::Install(FPrevious); }

// Every question is recorded and answered Yes when Yes is offered, otherwise OK. The kind and the
// title are ignored.
TMessageResult TWinShownReport::MessageDlg(const std::u16string& msg, TMessageKind, TMessageButtons buttons,
                                          const std::u16string&) {
    FCopyLines.push_back(Line("question", UnicodeToUtf8(msg)));
    return buttons.Has(mbYes) ? mrYes : mrOk;
}

void TWinShownReport::ShowErrorBox(const std::string& message) {
    // An error of the copy comes after the report of the showing: it goes with the copy's lines.
    if (FCopying)
        FCopyLines.push_back(Line("error", message));
    else
        FErrors.push_back(message);
}

void TWinShownReport::OpenFolder(const std::string& path) { FCopyLines.push_back(Line("opened", path)); }

// Passes the agree step as a click would, then records the destination the prepared dialog opened
// with before replacing it. A thrown start becomes an error line, just as an error box would.
void TWinShownReport::CopyIconsThroughDialog(TWinMainWindow& window, const std::string& folder) {
    if (window.AgreeStep()) window.tntbtnAgreeClick();
    TWinCopyToDialog& dialog = window.CopyToDialog();
    window.PrepareCopyTo();
    FCopyLines.push_back(Line("copy_start", dialog.Path()));
    dialog.SetPath(folder);
    try {
        dialog.tntbtnStartClick();
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    }
}

void TWinShownReport::Print(TWinMainWindow& window) {
    // The moment of showing goes out at once: what follows is the report's own work (one
    // caption asked of the list per icon), not the viewer's start.
    WriteOut(Line("shown_us", std::to_string(MonotonicMicroseconds())));
    // The summary is taken before the copy, so it describes the window as shown and holds only the
    // errors gathered so far.
    std::string report = Text(window);
    const std::string copyTo = EnvironmentValue(L"QUORVEX_COPY_TO");
    if (!copyTo.empty()) {
        // While FCopying is set, ShowErrorBox appends to the copy's lines.
        FCopying = true;
        CopyIconsThroughDialog(window, copyTo);
        FCopying = false;
        for (const std::string& line : FCopyLines) report += line;
    }
    const std::string dropTo = EnvironmentValue(L"QUORVEX_DROP_TO");
    if (!dropTo.empty()) report += DropInto(window, dropTo);
    WriteOut(report);
}

std::string TWinShownReport::DropInto(TWinMainWindow& window, const std::string& folder) {
    // All icons are selected so that the drag data covers every icon.
    window.SelectAllIcons();
    IDataObject* data = window.MakeDragData();
    std::string lines = Line("drag_offers", Offers(*data)) + Line("drag_folders", std::to_string(window.TempFolders().size()));
    for (const std::wstring& path : DroppedPaths(*data)) {
        lines += Line("drag_file", Utf8FromWide(path));
        // The name is taken after the last slash or backslash; a path with neither gives npos + 1,
        // which is 0, and so the whole path.
        const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
        // TRUE refuses to overwrite a file of that name already in the folder.
        CopyFileW(path.c_str(), (WideFromUtf8(folder) + L"\\" + name).c_str(), TRUE);
    }
    lines += Line("drag_shell_items", std::to_string(ShellItemCount(*data)));
    // The data object from MakeDragData is released here, after its last use.
    data->Release();
    return lines;
}

std::string TWinShownReport::Text(const TWinMainWindow& window) const {
    std::string errors;
    for (const std::string& message : FErrors) errors += Line("error", message);
    // The "error" lines and then the "icon" lines are gathered in one string, placed after
    // agree_step.
    for (const std::wstring& caption : window.IconCaptions()) errors += Line("icon", Utf8FromWide(caption));
    std::string cut;
    // Names are joined with spaces, and the line reads "none" when no text is cut.
    for (const std::string& name : window.CutTexts()) cut += (cut.empty() ? "" : " ") + name;
    const std::string packName = window.ApplicationTitle();
    return Line("title", Utf8FromWide(window.Title())) +
           Line("application_title", packName.empty() ? TWinProgram::DefaultApplicationTitle() : packName) +
           Line("banner", YesNo(window.BannerShown())) + Line("languages", std::to_string(window.LanguageCount())) +
           Line("language", Utf8FromWide(window.LanguageText())) + Line("icons", std::to_string(window.IconCount())) +
           Line("readme_chars", std::to_string(window.ReadmeChars())) + Line("agree_step", YesNo(window.AgreeStep())) +
           errors + Line("cut_texts", cut.empty() ? "none" : cut);
}

}  // namespace qv
