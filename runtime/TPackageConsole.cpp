/*
 * Answers the package's command-line options from its own resources, with results on FOut and
 * problems on FErr. Run rejects bad lines, then Dispatch runs one command, and each command reads
 * only what it needs through ReadInfo, Languages, ReadmeText and LoadIcon. A thrown EFCreateError
 * ends the run as a write failure, and any other exception as damage. LoadIcon instead names a bad
 * icon, sets FDamaged and lets the rest go on, so a run that otherwise finishes still returns
 * kDamaged. ReadInfo has to run before IconCount, IconName or FInfo are used.
 */
#include "runtime/TPackageConsole.h"

#include <algorithm>

#include "common/PathEdit.h"
#include "format/TPackageCheck.h"
#include "format/TPackageLayout.h"
#include "icon/TQVIcon.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TModuleResources.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/TAnsiStringList.h"
#include "platform/text/TUnicodeStringList.h"
#include "runtime/IconFileWriter.h"
#include "runtime/TConsoleCopyHost.h"
#include "runtime/TIconCopier.h"

namespace qv {
namespace {

const char kEnglishHelp[] =
    "Usage: %s [OPTION]\n"
    "With no option the package opens its window.\n"
    "  --help                 show this help\n"
    "  --list                 list the icons, then the title, the languages and the read-me's first line\n"
    "  --readme [N]           print the read-me of language N (default 0)\n"
    "  --extract DIR [NAME...]\n"
    "                         write all icons, or the named ones, into DIR (made as needed)\n"
    "    --overwrite          replace files that exist (they are kept otherwise)\n"
    "    --agree              agree to the read-me, when the package asks for that\n"
    "  --check                verify the package\n"
    "Exit status: 0 done, 1 the package is damaged, 2 bad options, 3 a file could not be written.\n";

const char kJapaneseHelp[] =
    "使い方: %s [オプション]\n"
    "オプションなしで起動すると、パッケージのウィンドウが開きます。\n"
    "  --help                 このヘルプを表示します\n"
    "  --list                 アイコンの一覧と、タイトル・言語・説明書の最初の行を表示します\n"
    "  --readme [N]           言語 N (既定は 0) の説明書を表示します\n"
    "  --extract DIR [NAME...]\n"
    "                         すべてのアイコン (または指定したアイコン) を DIR に書き出します (フォルダーは必要に応じて作ります)\n"
    "    --overwrite          既にあるファイルを置き換えます (指定しなければ残します)\n"
    "    --agree              パッケージが同意を求めるとき、説明書に同意します\n"
    "  --check                パッケージが壊れていないか検査します\n"
    "終了ステータス: 0 完了、1 パッケージが壊れている、2 オプションの誤り、3 ファイルを書き込めなかった\n";

// A language counts as Japanese by its English name in any case, or by any kana (U+3040 to U+30FF)
// or common CJK ideograph (U+4E00 to U+9FFF) in it.
bool IsJapaneseName(const std::u16string& name) {
    if (SameTextIgnoreCase(std::string_view(UnicodeToUtf8(name)), std::string_view("Japanese"))) return true;
    return std::any_of(name.begin(), name.end(), [](char16_t c) {
        return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
    });
}

// Japanese output needs a system whose texts can hold it.
bool SystemTakesJapanese() {
    if (SystemCodePageIsUtf8()) return true;
    const std::string cp = SystemCodePage();
    // Code page names are compared without case, so "sjis" and "cp932" match too.
    for (const char* japanese : {"932", "CP932", "SJIS", "SHIFT_JIS", "EUC-JP", "EUCJP"})
        if (SameTextIgnoreCase(std::string_view(cp), std::string_view(japanese))) return true;
    return false;
}

std::string Format(const char* pattern, const std::string& name) {
    std::string text = pattern;
    const size_t at = text.find("%s");
    // Replaces only the first "%s"; each help text holds one, for the program name.
    return text.replace(at, 2, name);
}

std::string ImagesOf(const TQVIcon& icon) {
    std::string images;
    for (int i = 0; i < icon.Count(); ++i) {
        const TIconDirEntry e = icon.GetEntry(i);
        if (i > 0) images += ", ";
        // An entry of 48 by 48 pixels at 32 bits stored as PNG reads "48x48x32 PNG"; images are
        // separated by ", ".
        images += std::to_string(TIconDirEntry::Pixels(e.Width)) + "x" + std::to_string(TIconDirEntry::Pixels(e.Height)) +
                  "x" + std::to_string(e.BitCount) + (icon.IsPngImage(i) ? " PNG" : " bitmap");
    }
    return images;
}

std::string JoinLines(const TUnicodeStringList& lines) {
    std::u16string text;
    for (int i = 0; i < lines.Count(); ++i) {
        // The lines are joined by '\n' with none at the end, so List can cut the first line at the
        // first '\n'.
        if (i > 0) text += u'\n';
        text += lines[i];
    }
    return UnicodeToUtf8(text);
}

}  // namespace

std::string TPackageConsole::HelpText(const std::string& programName, const std::u16string& firstLanguage) {
    // Both tests must pass: a Japanese package on a system whose code page cannot hold Japanese
    // still gets English help.
    const bool japanese = IsJapaneseName(firstLanguage) && SystemTakesJapanese();
    return Format(japanese ? kJapaneseHelp : kEnglishHelp, programName);
}

int TPackageConsole::Run(const TPackageCommandLine& line) {
    if (line.Bad()) return BadOptions(line.Error);
    try {
        const int status = Dispatch(line);
        // Icons skipped as damaged leave FDamaged set, which turns a finished run into kDamaged.
        // Other statuses such as kBadOptions are kept as they are.
        return FDamaged && status == kDone ? kDamaged : status;
    } catch (const EFCreateError& e) {
        FErr << FProgramName << ": " << e.what() << "\n";
        return kNotWritten;
    } catch (const std::exception& e) {
        // A part that is missing, fails its check or cannot be read: the package is damaged.
        FErr << FProgramName << ": damaged: " << e.what() << "\n";
        return kDamaged;
    }
}

int TPackageConsole::Dispatch(const TPackageCommandLine& line) {
    using TCommand = TPackageCommandLine::TCommand;
    switch (line.Command) {
        case TCommand::Help: return Help();
        case TCommand::List: return List();
        case TCommand::Readme: return Readme(line.ReadmeLanguage);
        case TCommand::Extract: return Extract(line);
        case TCommand::Check: return Check();
        case TCommand::Window: break;
    }
    // A line with the window command and no error has nothing for the console to do, so it is
    // answered as bad options.
    return BadOptions("no option given");
}

int TPackageConsole::BadOptions(const std::string& why) {
    FErr << FProgramName << ": " << why << "\nTry \"" << FProgramName << " --help\" for the options.\n";
    return kBadOptions;
}

// ---- Reading the package ----------------------------------------------------------------------

void TPackageConsole::ReadInfo() {
    TAnsiStringList lines;
    // The info resource fills FInfo, which IconCount, IconName and Extract's agree test read. A
    // missing resource throws, and Run reports that as damage.
    lines.LoadFromStream(*FResources.Open(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::kInfo)));
    FInfo.Read(lines);
}

std::vector<std::u16string> TPackageConsole::Languages() const {
    TUnicodeStringList list;
    list.LoadFromStream(*FResources.Open(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::kLanguageList)));
    return list.Lines();
}

std::u16string TPackageConsole::ReadmeText(int language) const {
    TUnicodeStringList lines;
    lines.LoadFromStream(*FResources.Open(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::LanguageReadme(language))));
    return Utf8ToUnicode(JoinLines(lines));
}

// Taking the smaller count keeps IconName inside the name list: a stated count of 12 with 10 names
// lists 10.
int TPackageConsole::IconCount() const { return std::min(FInfo.FIconCount, int32_t(FInfo.FIconNames.Count())); }

std::string TPackageConsole::IconName(int index) const {
    // Icon names are stored as ANSI text and converted to UTF-8 for output and for file names.
    return UnicodeToUtf8(AnsiToUnicode(FInfo.FIconNames[index]));
}

std::unique_ptr<TQVIcon> TPackageConsole::LoadIcon(int index) {
    auto icon = std::make_unique<TQVIcon>();
    try {
        // CheckImages runs here, so a damaged icon is caught before it is listed or written.
        icon->LoadFromResourceName(FResources, TPackageLayout::Icon(index));
        icon->CheckImages();
        return icon;
    } catch (const std::exception& e) {
        // A damaged or missing icon is named and left out; the others still count.
        FErr << FProgramName << ": damaged: " << IconName(index) << ": " << e.what() << "\n";
        FDamaged = true;
        return nullptr;
    }
}

// ---- The commands -----------------------------------------------------------------------------

int TPackageConsole::Help() {
    std::u16string first;
    try {
        const std::vector<std::u16string> languages = Languages();
        if (!languages.empty()) first = languages.front();
    } catch (const std::exception&) {
        // No language list: the help is still given, in English.
    }
    FOut << HelpText(FProgramName, first);
    return kDone;
}

void TPackageConsole::ListIcon(int index) {
    const std::unique_ptr<TQVIcon> icon = LoadIcon(index);
    if (!icon) return;
    FOut << IconName(index) << '\t' << ImagesOf(*icon) << '\t' << IconFileSize(*icon) << " bytes\n";
}

int TPackageConsole::List() {
    // Telling PNG images from bitmaps reads every image.
    FResources.ReadAhead();
    ReadInfo();
    // A damaged icon prints only its error line on FErr. The title, languages and read-me lines
    // still follow.
    for (int i = 0; i < IconCount(); ++i) ListIcon(i);
    FOut << "Title: " << UnicodeToUtf8(AnsiToUnicode(FInfo.FPackName)) << "\n";
    std::string languages;
    for (const std::u16string& language : Languages()) languages += (languages.empty() ? "" : ", ") + UnicodeToUtf8(language);
    FOut << "Languages: " << languages << "\n";
    const std::u16string readme = ReadmeText(0);
    // When the read-me has a single line, find gives npos and substr takes the whole text.
    FOut << "Read-me: " << UnicodeToUtf8(readme.substr(0, readme.find(u'\n'))) << "\n";
    return kDone;
}

int TPackageConsole::Readme(int language) {
    // The unsigned comparison also refuses any negative number.
    if (size_t(language) >= Languages().size())
        return BadOptions("the package has no language " + std::to_string(language));
    FOut << UnicodeToUtf8(ReadmeText(language)) << "\n";
    return kDone;
}

bool TPackageConsole::SelectIcons(const std::vector<std::string>& names, std::vector<int>& selected) {
    // Icons are taken in package order, not in the order named. With no names every icon is
    // selected, and a name shared by several icons selects them all.
    for (int i = 0; i < IconCount(); ++i)
        if (names.empty() || std::find(names.begin(), names.end(), IconName(i)) != names.end()) selected.push_back(i);
    for (const std::string& name : names) {
        bool found = false;
        // Each name must match some selected icon, so one unknown name fails the run before
        // anything is written.
        for (int i : selected) found = found || IconName(i) == name;
        if (!found) {
            BadOptions("the package has no icon named " + name);
            return false;
        }
    }
    return true;
}

int TPackageConsole::Extract(const TPackageCommandLine& line) {
    ReadInfo();
    // An agree setting that is absent counts as not asking.
    if (FInfo.FAgreeButton.value_or(false) && !line.Agree) {
        // The user has to have read the terms: they are shown, and nothing is written.
        FOut << UnicodeToUtf8(ReadmeText(0)) << "\n";
        FErr << FProgramName << ": this package asks you to agree to its read-me (above); run again with --agree\n";
        return kBadOptions;
    }
    std::vector<int> selected;
    if (!SelectIcons(line.Names, selected)) return kBadOptions;
    return WriteIcons(line, selected);
}

int TPackageConsole::WriteIcons(const TPackageCommandLine& line, const std::vector<int>& selected) {
    // The kept-file message joins folder and name directly, which relies on the separator added
    // here.
    const std::string folder = AppendBackslash(line.Folder);
    if (!ForceDirectories(folder)) throw EFCreateError("Cannot create folder \"" + line.Folder + "\"");
    // Read-ahead is asked for only when every icon is to be written.
    if (line.Names.empty()) FResources.ReadAhead();
    TConsoleCopyHost host(
        line.Overwrite, [this](const std::string& path) { FOut << "written: " << path << "\n"; },
        [this, &folder](const std::u16string& name) {
            FOut << "kept: " << folder << UnicodeToUtf8(name) << " (exists; --overwrite replaces it)\n";
        });
    // One icon at a time, read, checked and written: the writing goes on while the blocks of a
    // compressed package that later icons need are still inflating, and a damaged icon is named
    // and left out when it is reached. The host answers every question alike, so a copier per
    // icon asks nothing the one copier for all would not.
    for (int i : selected) {
        const std::unique_ptr<TQVIcon> icon = LoadIcon(i);
        if (!icon) continue;
        // Each copier gets a single entry (index, icon, the name converted from ANSI, and its
        // UTF-8 name), and the count of 1 matches it.
        TIconCopier(host).CopyIconsTo(folder, 1, {{i, icon.get(), AnsiToUnicode(FInfo.FIconNames[i]), IconName(i)}});
    }
    return kDone;
}

int TPackageConsole::Check() {
    // Any damaged part makes the run return kDamaged before the index test.
    const std::vector<std::string> damaged = TPackageCheck::Damage(FResources);
    for (const std::string& part : damaged) FOut << "damaged: " << part << "\n";
    if (!damaged.empty()) return kDamaged;
    if (!TPackageCheck::HasIndex(FResources))
        FOut << "no damage found; the package has no check index (it was built before packages had one), so its contents were not checked\n";
    else
        FOut << "no damage found: every resource matches its checksum\n";
    return kDone;
}

int TPackageConsole::RunOwnPackage(const TPackageCommandLine& line, const std::string& programName, TTextOut& out,
                                   TTextOut& err) {
    // The console works on the running module's own resources.
    return TPackageConsole(TModuleResources::Self(), programName, out, err).Run(line);
}

}  // namespace qv
