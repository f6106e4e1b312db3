// Languages edited in the dialog reach the package: the project is saved, built with quorcomp and
// the package carries every language's texts, also after templates in every encoding, a binary
// and a very large template, a thousand languages and names with line breaks.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>

#include <cstdlib>
#include <functional>

#include "builder/TLanguagePage.h"
#include "builder/TfrmEditLanguageList.h"
#include "common/ui/TModalDialogDriver.h"
#include "platform/os/FileIO.h"
#include "platform/res/ResId.h"
#include "platform/res/TModuleResources.h"
#include "platform/text/TUnicodeStringList.h"
#include "platform/qt/QtText.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/support/TestProject.h"
#include "tests/text/CodePageScope.h"

namespace qv {
namespace {

using test::Action;
using test::Find;

// Turns a UTF-8 literal into a QString, so that Japanese and Korean names can be written directly.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The languages a package carries: names and, per language, interface text and read-me.
struct TPackageLanguages {
    // The three vectors run in parallel: index j of each belongs to language j, in package order.
    std::vector<std::u16string> Names;
    std::vector<std::u16string> SysTexts;
    std::vector<std::u16string> Readmes;
};

// Saves an edited project, builds it with quorcomp and reads the languages back out of the built
// package.
class LanguageBuildTest : public test::BuilderWindowTest {
protected:
    // Opens the two-language test project, runs act inside the language list dialog, closes it
    // and saves the project.
    std::unique_ptr<TfrmBuilderMain> EditAndSave(const std::function<void(TfrmEditLanguageList&)>& act) {
        // The default test project holds two languages, 日本語 and English.
        FProject.WriteDefault();
        auto w = MakeWindow({FProject.ProjectPath()});
        // The driver is set up before the click that opens the dialog. When the modal window
        // appears, act runs inside it and then tntbtnClose is pressed.
        const auto outcome = TModalDialogDriver::PressButton(
            QStringLiteral("tntbtnClose"), [&act](QWidget& window) { act(static_cast<TfrmEditLanguageList&>(window)); });
        // The language page's tntbtnAddLang opens the language list dialog.
        Find<QPushButton>(*Find<TLanguagePage>(*w, "tbsLanguage"), "tntbtnAddLang")->click();
        // Seen shows that the dialog really opened, so act actually ran.
        EXPECT_TRUE(outcome->Seen);
        // Saving clears the modified mark. No error box may have appeared during the edit or the
        // save.
        Action(*w, "actSaveProjectFile")->trigger();
        EXPECT_FALSE(w->Project().Modified());
        EXPECT_TRUE(Calls(TSeamKind::ErrorBox).empty());
        return w;
    }
    // Fills in the name and template fields, then adds the language the way a click would.
    static void Add(TfrmEditLanguageList& d, const QString& name, const QString& templateName) {
        d.tnttxtLangName->setText(name);
        d.tntcboTemplate->setEditText(templateName);
        d.tntbtnAddLang->click();
    }
    // Built with quorcomp; the languages read back from the package.
    TPackageLanguages Build() {
        // The paths are wrapped in single quotes for the shell and the output is thrown away. Only
        // the exit status, which must be 0, is checked.
        const std::string package = Work() + "languages.run";
        const std::string command =
            std::string(QV_BIN_DIR) + "/quorcomp '" + FProject.ProjectPath() + "' '" + package + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        // Problems being empty means the package's resources were read without complaint.
        const TModuleResources res = TModuleResources::FromFile(package);
        EXPECT_TRUE(res.Problems().empty());
        TPackageLanguages out;
        // ICONPACKLANG lists the names one per line. Language j's texts are in LANG<j>_SYS and
        // LANG<j>_README, numbered by position from 0.
        out.Names = Resource(res, "ICONPACKLANG").Lines();
        for (size_t j = 0; j < out.Names.size(); ++j) {
            out.SysTexts.push_back(Resource(res, "LANG" + std::to_string(j) + "_SYS").Text());
            out.Readmes.push_back(Resource(res, "LANG" + std::to_string(j) + "_README").Text());
        }
        return out;
    }
    // Looks up a named resource of type number 10. A missing entry fails the expectation but still
    // returns an empty list, so the caller can go on.
    static TUnicodeStringList Resource(const TModuleResources& res, const std::string& name) {
        TUnicodeStringList list;
        const ResEntry* entry = res.Find(ResId::Number(10), ResId::Name(name));
        EXPECT_NE(entry, nullptr) << name;
        if (entry) list.LoadFromBytes(entry->data);
        return list;
    }
    // Reads a template through the same string list loader, so the comparison is between decoded
    // texts and not raw bytes.
    static std::u16string Template(const std::string& path) {
        TUnicodeStringList list;
        list.LoadFromFile(path);
        return list.Text();
    }

    test::TestProject FProject;
};

// A language added from the Korean template in the program folder becomes the third language in
// the package.
TEST_F(LanguageBuildTest, AThirdLanguageFromTheKoreanTemplateReachesThePackage) {
    auto w = EditAndSave([](TfrmEditLanguageList& d) { Add(d, U("한국어"), QStringLiteral("korean_sys.dat")); });
    const TPackageLanguages package = Build();
    ASSERT_EQ(package.Names, (std::vector<std::u16string>{u"日本語", u"English", u"한국어"}));
    // The expected text is the template file itself, as loaded from the program folder.
    const std::u16string korean = Template(ProgramDir() + "korean_sys.dat");
    EXPECT_EQ(package.SysTexts[2], korean);
    EXPECT_NE(korean.find(u"buttoncopyto=폴더로 복사(&C)..."), std::u16string::npos);
    // A newly added language has no read-me text.
    EXPECT_EQ(package.Readmes[2], u"");
    // The two existing languages must reach the package unchanged.
    EXPECT_EQ(package.SysTexts[1], u"fontname=Noto Sans\r\nfontsize=9\r\nbuttonYes=Yes\r\n");
    EXPECT_EQ(package.Readmes[0], u"読んでください。\r\n");
}

// Each template is given as a full path, and its file name is also used as the language name.
TEST_F(LanguageBuildTest, TemplatesInEveryEncodingAndBinaryOnesBuild) {
    // Keeps the code page at CP932 for the whole test, which the expected text of cp932.dat
    // depends on.
    test::CodePageScope codePage("CP932");
    const struct {
        const char* File;
        Bytes Data;
        std::u16string Text;
    } templates[] = {
        {"utf8bom.dat", {0xEF, 0xBB, 0xBF, 'b', 'u', 't', 't', 'o', 'n', 'Y', 'e', 's', '=', 0xEC, 0x98, 0x88}, u"buttonYes=예\r\n"},
        {"utf16le.dat", {0xFF, 0xFE, 'a', 0, '=', 0, 0x08, 0xC6}, u"a=예\r\n"},
        {"utf16be.dat", {0xFE, 0xFF, 0, 'a', 0, '=', 0xC6, 0x08}, u"a=예\r\n"},
        {"cp932.dat", {'a', '=', 0x82, 0xCD, 0x82, 0xA2}, u"a=はい\r\n"},
        {"binary.dat", {0x4D, 0x5A, 0x90, 0xFF, 0x0A, 0x00, 0x01, 0x02}, u"MZ\uFFFD\uFFFD\r\n"},
    };
    // The templates are written as raw bytes, exactly as listed.
    for (const auto& t : templates) WriteWholeFile(Work() + t.File, t.Data);
    EditAndSave([this, &templates](TfrmEditLanguageList& d) {
        // Every template is added in order, after the two default languages.
        for (const auto& t : templates) Add(d, QString::fromLatin1(t.File), PathToQ(Work() + t.File));
    });
    const TPackageLanguages package = Build();
    // Two default languages plus five templates make seven.
    ASSERT_EQ(package.Names.size(), 7u);
    for (size_t i = 0; i < std::size(templates); ++i) {
        // Template i becomes language i + 2, after 日本語 and English.
        EXPECT_EQ(package.Names[i + 2], QString::fromLatin1(templates[i].File).toStdU16String());
        EXPECT_EQ(package.SysTexts[i + 2], templates[i].Text) << templates[i].File;
    }
}

// 2 default languages + 997 numbered ones + 1 with a line break = 1000.
TEST_F(LanguageBuildTest, AThousandLanguagesAndNamesWithLineBreaksBuild) {
    EditAndSave([](TfrmEditLanguageList& d) {
        for (int i = 0; i < 997; ++i) Add(d, QStringLiteral("L%1").arg(i), QStringLiteral("english_sys.dat"));
        // nosuch.dat does not exist, so this language takes the default text. Its name contains a
        // line break.
        Add(d, QStringLiteral("line\nbreak"), QStringLiteral("nosuch.dat"));
    });
    const TPackageLanguages package = Build();
    ASSERT_EQ(package.Names.size(), 1000u);
    // Index 998 is 2 + 996, which is the last numbered language, L996.
    EXPECT_EQ(package.Names[998], u"L996");
    // The line break in the name is replaced by a space.
    EXPECT_EQ(package.Names[999], u"line break");
    EXPECT_EQ(package.SysTexts[998], Template(ProgramDir() + "english_sys.dat"));
    // This is the default text for a missing template, as the package carries it.
    EXPECT_EQ(package.SysTexts[999], u"fontname=Tahoma\r\nfontsize=9\r\n");
}

TEST_F(LanguageBuildTest, AFiftyMegabyteTemplateIsTakenWholeAndBuilt) {
    // Lines are appended until the text reaches at least 50 MiB, so the size is a little over 50 ×
    // 1024 × 1024 bytes.
    std::string big = "fontname=Big\r\n";
    const std::string line = "labeldragdrop=" + std::string(100, 'x') + "\r\n";
    while (big.size() < 50u * 1024 * 1024) big += line;
    WriteWholeFile(Work() + "big.txt", Bytes(big.begin(), big.end()));
    EditAndSave([this](TfrmEditLanguageList& d) { Add(d, QStringLiteral("Big"), PathToQ(Work() + "big.txt")); });
    const TPackageLanguages package = Build();
    ASSERT_EQ(package.Names, (std::vector<std::u16string>{u"日本語", u"English", u"Big"}));
    // Every character is ASCII, so each byte becomes one UTF-16 unit. The package text is as long
    // as the file only if nothing was cut.
    EXPECT_EQ(package.SysTexts[2].size(), big.size());
    // The first 14 units are exactly the fontname line with its CR LF.
    EXPECT_EQ(package.SysTexts[2].substr(0, 14), u"fontname=Big\r\n");
}

}  // namespace
}  // namespace qv
