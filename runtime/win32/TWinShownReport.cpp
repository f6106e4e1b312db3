#include "runtime/win32/TWinShownReport.h"

#include <windows.h>

#include <cstdlib>

#include "common/PathEdit.h"
#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"
#include "platform/os/Win32Text.h"
#include "platform/text/CodePage.h"
#include "runtime/FormatW.h"
#include "runtime/IconFileNames.h"
#include "runtime/TIconCopier.h"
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

void TWinShownReport::Question(const char16_t* key, const std::string& argument) {
    const std::u16string format = FWindow ? FWindow->CopyText(key) : std::u16string();
    FCopyLines.push_back(Line("question", UnicodeToUtf8(FormatW(format, Utf8ToUnicode(argument)))));
}

TMessageResult TWinShownReport::ConfirmOverwrite(const std::u16string& name) {
    Question(u"confirmoverwrite", UnicodeToUtf8(name));
    return mrYes;
}

void TWinShownReport::CannotReplace(const std::u16string& name, const std::string&) {
    Question(u"errormakefile", UnicodeToUtf8(name));
}

void TWinShownReport::Copy(TWinMainWindow& window, const std::string& folder) {
    if (window.AgreeStep()) window.AgreeClick();
    const TWinPackage& package = window.Package();
    const std::string packFolder = SafeFolderStem(UnicodeToUtf8(AnsiToUnicode(package.Info().FPackName)));
    FCopyLines.push_back(Line("copy_start", GetProgramDir() + packFolder + "/"));
    // The copy-to dialog's steps: the folder made on Yes, then every icon written into it.
    if (!DirectoryExists(folder)) {
        Question(u"confirmmakefolder", folder);
        if (!ForceDirectories(folder)) {
            Question(u"errormakefolder", folder);
            return;
        }
    }
    std::vector<TIconCopyItem> items;
    for (int i = 0; i < package.IconCount(); ++i)
        items.push_back({i, &package.Icon(i), package.IconName(i), package.IconFileName(i)});
    try {
        const std::vector<std::string> written = TIconCopier(*this).CopyIconsTo(AppendBackslash(folder), window.IconCount(), items);
        if (!written.empty()) FCopyLines.push_back(Line("opened", AppendBackslash(folder)));
    } catch (const std::exception& e) {
        FCopyLines.push_back(Line("error", e.what()));
    }
}

void TWinShownReport::Print(TWinMainWindow& window) {
    FWindow = &window;
    std::string report = Line("shown_us", std::to_string(MonotonicMicroseconds())) + Text(window);
    const std::string copyTo = EnvironmentValue(L"QUORVEX_COPY_TO");
    if (!copyTo.empty()) {
        Copy(window, copyTo);
        for (const std::string& line : FCopyLines) report += line;
    }
    WriteOut(report);
}

std::string TWinShownReport::Text(const TWinMainWindow& window) const {
    std::string errors;
    for (const std::string& message : window.Errors()) errors += Line("error", message);
    const std::string packName = UnicodeToUtf8(AnsiToUnicode(window.Package().Info().FPackName));
    return Line("title", Utf8FromWide(window.Title())) +
           Line("application_title", packName.empty() ? TWinProgram::DefaultApplicationTitle() : packName) +
           Line("banner", YesNo(window.BannerShown())) +
           Line("languages", std::to_string(window.LanguageCount())) +
           Line("language", Utf8FromWide(window.LanguageText())) + Line("icons", std::to_string(window.IconCount())) +
           Line("readme_chars", std::to_string(window.ReadmeChars())) + Line("agree_step", YesNo(window.AgreeStep())) +
           errors;
}

}  // namespace qv
