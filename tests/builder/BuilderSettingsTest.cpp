// The settings file: every key with its default, the order of a first write, the rules for the
// banner links, the templates and the window bounds, and what a damaged file reads as.
#include <gtest/gtest.h>

#include "builder/core/TBuilderSettings.h"
#include "builder/core/TDisplayLanguage.h"
#include "platform/os/FileIO.h"
#include "platform/text/TIniFile.h"
#include "tests/text/TempFolder.h"

namespace qv {
namespace {

// Returns the file's raw bytes as a string, so exact line endings and key order can be compared.
std::string Text(const std::string& path) {
    const Bytes b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}

// Writes the string's bytes with no conversion and no added line ending.
void WriteText(const std::string& path, const std::string& text) {
    WriteWholeFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(BuilderSettings, MissingOrDamagedFileGivesTheDefaults) {
    test::TempFolder folder;
    const std::string garbage = folder.Path() + "/garbage.ini";
    // The damaged file has bytes before the first section, a word and an overflowing number where
    // numbers belong, a word for a boolean, and an empty number; each key must fall back to its
    // default.
    WriteText(garbage,
              "\x01\xff[Window]\r\nPosX=left\r\nWidth=99999999999\r\nMaximize=yes\r\n[System]\r\n"
              "IconThumbWidth=\r\nSaveAsFilter=2x\r\n\x00\x00[Recent\r\n1=/x.ipp");
    // A path that does not exist and the damaged file must give the same defaults.
    for (const std::string& path : {folder.Path() + "/missing.ini", garbage}) {
        SCOPED_TRACE(path);
        const TBuilderSettings s = TBuilderSettings::Read(TIniFile(path));
        // -1 stands for a window bound that was never stored.
        EXPECT_EQ(s.PosX, -1);
        EXPECT_EQ(s.PosY, -1);
        EXPECT_EQ(s.Width, -1);
        EXPECT_EQ(s.Height, -1);
        EXPECT_FALSE(s.Maximize);
        EXPECT_EQ(s.LanguageEditLeftWidth, -1);
        EXPECT_FALSE(s.DontCompressIcon);
        for (const std::string& recent : s.Recent) EXPECT_EQ(recent, "");
        EXPECT_TRUE(s.BannerUrls.empty());
        EXPECT_EQ(s.FileInitDir, "");
        EXPECT_EQ(s.IconInitDir, "");
        // With the keys missing or unreadable, SaveAsFilter reads as 1 and the thumbnail strip as
        // 340 by 48.
        EXPECT_EQ(s.SaveAsFilter, 1);
        EXPECT_EQ(s.CompressAsInitDir, "");
        EXPECT_EQ(s.IconThumbWidth, 340);
        EXPECT_EQ(s.IconThumbHeight, 48);
        EXPECT_TRUE(s.Templates.empty());
        EXPECT_EQ(s.PackageTarget, TPackageTarget::Windows);
    }
}

TEST(BuilderSettings, ReadsEveryKeyAndBooleansAsAnyNonZeroNumber) {
    test::TempFolder folder;
    const std::string path = folder.Path() + "/u.ini";
    // Maximize=7 and DontCompressIcon=-1 both read as true, since any nonzero number counts.
    WriteText(path,
              "[Window]\r\nPosX=10\r\nPosY=20\r\nWidth=800\r\nHeight=600\r\nMaximize=7\r\n"
              "LanguageEditLeftWidth=300\r\nDontCompressIcon=-1\r\n"
              "[Recent]\r\n1=/a.ipp\r\n2=\r\n3=/c.ipp\r\n4=/d.ipp\r\n"
              "[BannerURLList]\r\n2=http://two\r\n1=http://one\r\n3=\r\n9=http://nine\r\n10=http://ten\r\n"
              "[System]\r\nFileInitDir=/p/\r\nIconInitDir=/i/\r\nSaveAsFilter=2\r\nCompressAsInitDir=/c/\r\n"
              "IconThumbWidth=200\r\nIconThumbHeight=32\r\nTemplate1=b.dat\r\nTemplate0=a.dat\r\nTemplate4=e.dat\r\n"
              "Template10=k.dat\r\n");
    const TBuilderSettings s = TBuilderSettings::Read(TIniFile(path));
    EXPECT_EQ(s.PosX, 10);
    EXPECT_EQ(s.PosY, 20);
    EXPECT_EQ(s.Width, 800);
    EXPECT_EQ(s.Height, 600);
    EXPECT_TRUE(s.Maximize);
    EXPECT_EQ(s.LanguageEditLeftWidth, 300);
    EXPECT_TRUE(s.DontCompressIcon);
    // An empty Recent value keeps its slot, so keys 1 to 4 map to positions 0 to 3 unchanged.
    EXPECT_EQ(s.Recent, (std::array<std::string, 4>{"/a.ipp", "", "/c.ipp", "/d.ipp"}));
    // Keys 1 to 9 in key order, empty values skipped, "10" never read.
    EXPECT_EQ(s.BannerUrls, (std::vector<std::string>{"http://one", "http://two", "http://nine"}));
    EXPECT_EQ(s.FileInitDir, "/p/");
    EXPECT_EQ(s.IconInitDir, "/i/");
    EXPECT_EQ(s.SaveAsFilter, 2);
    EXPECT_EQ(s.CompressAsInitDir, "/c/");
    EXPECT_EQ(s.IconThumbWidth, 200);
    EXPECT_EQ(s.IconThumbHeight, 32);
    // Templates are read by number from Template0 to Template9 in that order, whatever the file
    // order; a gap is skipped, so Template4 follows Template1, and Template10 is never read.
    EXPECT_EQ(s.Templates, (std::vector<std::string>{"a.dat", "b.dat", "e.dat"}));
}

TEST(BuilderSettings, FirstWriteHasEveryKeyInOrder) {
    test::TempFolder folder;
    const std::string path = folder.Path() + "/u.ini";
    TBuilderSettings s;
    s.PosX = 120, s.PosY = 130, s.Width = 742, s.Height = 648;
    s.LanguageEditLeftWidth = 376;
    s.Recent = {"/p/a.ipp", "", "/p/c.ipp", ""};
    // An empty banner link is skipped on writing, so key 2 is absent, while an empty template and
    // empty recent entries are still written with empty values.
    s.BannerUrls = {"http://one", "", "http://three"};
    s.FileInitDir = "/p/";
    s.SaveAsFilter = 2;
    s.Templates = {"japanese_sys.dat", ""};
    TIniFile ini(path);
    s.Write(ini);
    // Sections come in the order Window, Recent, BannerURLList, System, with CRLF line ends, and
    // PackageTarget precedes the Template keys.
    EXPECT_EQ(Text(path),
              "[Window]\r\nPosX=120\r\nPosY=130\r\nWidth=742\r\nHeight=648\r\nMaximize=0\r\n"
              "LanguageEditLeftWidth=376\r\nDontCompressIcon=0\r\n"
              "[Recent]\r\n1=/p/a.ipp\r\n2=\r\n3=/p/c.ipp\r\n4=\r\n"
              "[BannerURLList]\r\n1=http://one\r\n3=http://three\r\n"
              "[System]\r\nFileInitDir=/p/\r\nIconInitDir=\r\nSaveAsFilter=2\r\nCompressAsInitDir=\r\n"
              "IconThumbWidth=340\r\nIconThumbHeight=48\r\nPackageTarget=Windows\r\nTemplate0=japanese_sys.dat\r\n"
              "Template1=\r\n");
}

// Writing a maximized window leaves the stored bounds alone, so they still hold the last normal
// position and size; writing shorter lists does not remove higher keys already in the file.
TEST(BuilderSettings, MaximizedKeepsTheStoredBoundsAndEarlierKeysStay) {
    test::TempFolder folder;
    const std::string path = folder.Path() + "/u.ini";
    WriteText(path,
              "[Window]\r\nPosX=5\r\nPosY=6\r\nWidth=700\r\nHeight=500\r\n"
              "[BannerURLList]\r\n7=http://old-seven\r\n"
              "[System]\r\nTemplate7=old.dat\r\n");
    TBuilderSettings s;
    s.Maximize = true;
    // These bounds are not written because Maximize is set; the checks below expect 5, 6, 700 and
    // 500 from the file.
    s.PosX = 0, s.PosY = 0, s.Width = 1920, s.Height = 1080;
    s.BannerUrls = {"http://one"};
    s.Templates = {"a.dat", "b.dat", "c.dat"};
    TIniFile ini(path);
    s.Write(ini);
    const TBuilderSettings back = TBuilderSettings::Read(TIniFile(path));
    EXPECT_TRUE(back.Maximize);
    EXPECT_EQ(back.PosX, 5);
    EXPECT_EQ(back.PosY, 6);
    EXPECT_EQ(back.Width, 700);
    EXPECT_EQ(back.Height, 500);
    EXPECT_EQ(back.BannerUrls, (std::vector<std::string>{"http://one", "http://old-seven"}));
    EXPECT_EQ(back.Templates, (std::vector<std::string>{"a.dat", "b.dat", "c.dat", "old.dat"}));
}

TEST(BuilderSettings, ElevenLinksWriteTenAndReadBackNine) {
    test::TempFolder folder;
    const std::string path = folder.Path() + "/u.ini";
    TBuilderSettings s;
    // Eleven links: Write stores keys 1 to 10 and drops the eleventh, but Read stops at key 9, so
    // nine come back; twelve templates are written as Template0 to Template9, and all ten read
    // back.
    for (int i = 1; i <= 11; ++i) s.BannerUrls.push_back("http://link" + std::to_string(i));
    for (int i = 0; i < 12; ++i) s.Templates.push_back("t" + std::to_string(i) + ".dat");
    TIniFile ini(path);
    s.Write(ini);
    for (int key = 1; key <= 10; ++key)
        EXPECT_EQ(ini.ReadString("BannerURLList", std::to_string(key), "?"), "http://link" + std::to_string(key));
    EXPECT_FALSE(ini.ValueExists("BannerURLList", "11"));
    EXPECT_FALSE(ini.ValueExists("System", "Template10"));
    // Reads through the same TIniFile object that was written, without opening the file again.
    const TBuilderSettings back = TBuilderSettings::Read(ini);
    ASSERT_EQ(back.BannerUrls.size(), 9u);
    EXPECT_EQ(back.BannerUrls.back(), "http://link9");
    EXPECT_EQ(back.Templates.size(), 10u);
}

// The kind of package decides the package name's extension and the compress-as dialog.
TEST(BuilderSettings, EachPackageTargetHasItsExtensionFilterAndStoredWord) {
    // Each target gives the package extension with and without its dot, the compress-as dialog
    // filter and the word stored in the settings.
    struct TCase {
        TPackageTarget Target;
        const char* Extension;
        const char* DefaultExt;
        const char* Filter;
        const char* Stored;
    } cases[] = {
        {TPackageTarget::Windows, ".exe", "exe", "パッケージファイル(*.exe)|*.exe", "Windows"},
        {TPackageTarget::Linux, ".run", "run", "パッケージファイル(*.run)|*.run", "Linux"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        EXPECT_STREQ(c.Target.Extension(), c.Extension);
        EXPECT_STREQ(c.Target.DefaultExt(), c.DefaultExt);
        EXPECT_STREQ(c.Target.CompressAsFilter(), c.Filter);
        EXPECT_STREQ(c.Target.SettingText(), c.Stored);
    }
}

// Written as a word and read back; a missing, empty or unknown word means Windows.
TEST(BuilderSettings, PackageTargetIsStoredAndUnknownWordsMeanWindows) {
    test::TempFolder folder;
    const std::string path = folder.Path() + "/u.ini";
    // Each target is written and read back through its own TIniFile on the same path, so the
    // Windows write replaces the Linux word.
    for (TPackageTarget target : {TPackageTarget::Linux, TPackageTarget::Windows}) {
        TBuilderSettings s;
        s.PackageTarget = target;
        TIniFile ini(path);
        s.Write(ini);
        EXPECT_EQ(TBuilderSettings::Read(ini).PackageTarget, target) << target.SettingText();
    }
    // Matching ignores case, so LINUX reads as Linux, but needs the whole word; an empty value, a
    // number, a longer word or another key name gives Windows.
    struct TCase {
        const char* Line;
        TPackageTarget Expected;
    } cases[] = {
        {"PackageTarget=Linux", TPackageTarget::Linux},   {"PackageTarget=LINUX", TPackageTarget::Linux},
        {"PackageTarget=Windows", TPackageTarget::Windows}, {"PackageTarget=", TPackageTarget::Windows},
        {"PackageTarget=Linux64", TPackageTarget::Windows}, {"PackageTarget=1", TPackageTarget::Windows},
        {"OtherKey=Linux", TPackageTarget::Windows},
    };
    for (const TCase& c : cases) {
        // Each case rewrites the file with that single line, so nothing from the round trip above
        // remains.
        WriteText(path, std::string("[System]\r\n") + c.Line + "\r\n");
        EXPECT_EQ(TBuilderSettings::Read(TIniFile(path)).PackageTarget, c.Expected) << c.Line;
    }
}

// The display language: the stored word first; without one, the locale's language as the C
// library reads it (LC_ALL over LC_MESSAGES over LANG), Japanese only for "ja...".
TEST(BuilderSettings, DisplayLanguageComesFromTheStoredWordElseFromTheLocale) {
    using L = TDisplayLanguage;
    // A stored word decides first, in any case, and an unknown one such as klingon falls back to
    // the locale; otherwise the first non-empty value of LC_ALL, LC_MESSAGES and LANG decides, so
    // C in LC_ALL beats ja in the others, and empty strings count as unset.
    struct TCase {
        const char* Stored;
        const char* LcAll;
        const char* LcMessages;
        const char* Lang;
        L::TKind Expected;
    } cases[] = {
        {"", nullptr, nullptr, "ja_JP.UTF-8", L::Japanese},
        {"", nullptr, nullptr, "en_US.UTF-8", L::English},
        {"", nullptr, nullptr, nullptr, L::English},
        {"", "", "", "C.UTF-8", L::English},
        {"", "ja_JP.eucJP", nullptr, "en_US.UTF-8", L::Japanese},
        {"", "C", "ja_JP.UTF-8", "ja_JP.UTF-8", L::English},
        {"", nullptr, "JA", "en_US", L::Japanese},
        {"", nullptr, nullptr, "j", L::English},
        {"en", nullptr, nullptr, "ja_JP.UTF-8", L::English},
        {"JA", nullptr, nullptr, "en_US.UTF-8", L::Japanese},
        {"klingon", nullptr, nullptr, "ja_JP.UTF-8", L::Japanese},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Stored) + " " + (c.Lang ? c.Lang : "-"));
        // FromLocale takes the three values as arguments rather than reading the environment, so
        // the cases need no environment changes.
        const L locale = L::FromLocale(c.LcAll, c.LcMessages, c.Lang);
        EXPECT_EQ(L::FromSetting(c.Stored, locale).Kind(), c.Expected);
    }
}

// Kept under "System" once chosen; a settings file without a choice gets none written.
TEST(BuilderSettings, DisplayLanguageIsWrittenOnlyOnceChosen) {
    test::TempFolder folder;
    const std::string path = folder.Path() + "/u.ini";
    TIniFile ini(path);
    // A default TBuilderSettings has an empty DisplayLanguage, which writes no key and reads back
    // as an empty string.
    TBuilderSettings().Write(ini);
    EXPECT_FALSE(ini.ValueExists("System", "DisplayLanguage"));
    EXPECT_EQ(TBuilderSettings::Read(ini).DisplayLanguage, "");
    TBuilderSettings chosen;
    // The word stored for English is en.
    chosen.DisplayLanguage = TDisplayLanguage(TDisplayLanguage::English).SettingText();
    chosen.Write(ini);
    EXPECT_EQ(ini.ReadString("System", "DisplayLanguage", ""), "en");
    EXPECT_EQ(TBuilderSettings::Read(TIniFile(path)).DisplayLanguage, "en");
}

}  // namespace
}  // namespace qv
