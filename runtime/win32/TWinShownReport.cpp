#include "runtime/win32/TWinShownReport.h"

#include <windows.h>

#include <cstdlib>

#include "platform/os/Win32Text.h"
#include "platform/text/CodePage.h"
#include "runtime/win32/TWinMainWindow.h"
#include "runtime/win32/TWinProgram.h"

namespace qv {
namespace {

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

}  // namespace

bool TWinShownReport::Requested() { return !EnvironmentValue(L"QUORVEX_REPORT_SHOWN").empty(); }

TWinShownReport::TWinShownReport() : FPrevious(TWinSeams::Install(this)) {}

TWinShownReport::~TWinShownReport() { TWinSeams::Install(FPrevious); }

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
    std::string report = Line("shown_us", std::to_string(MonotonicMicroseconds())) + Text(window);
    const std::string copyTo = EnvironmentValue(L"QUORVEX_COPY_TO");
    if (!copyTo.empty()) {
        FCopying = true;
        CopyIconsThroughDialog(window, copyTo);
        FCopying = false;
        for (const std::string& line : FCopyLines) report += line;
    }
    WriteOut(report);
}

std::string TWinShownReport::Text(const TWinMainWindow& window) const {
    std::string errors;
    for (const std::string& message : FErrors) errors += Line("error", message);
    const std::string packName = UnicodeToUtf8(AnsiToUnicode(window.Package().Info().FPackName));
    return Line("title", Utf8FromWide(window.Title())) +
           Line("application_title", packName.empty() ? TWinProgram::DefaultApplicationTitle() : packName) +
           Line("banner", YesNo(window.BannerShown())) + Line("languages", std::to_string(window.LanguageCount())) +
           Line("language", Utf8FromWide(window.LanguageText())) + Line("icons", std::to_string(window.IconCount())) +
           Line("readme_chars", std::to_string(window.ReadmeChars())) + Line("agree_step", YesNo(window.AgreeStep())) +
           errors;
}

}  // namespace qv
