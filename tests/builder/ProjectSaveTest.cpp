// What a save writes: the whole file set byte for byte against a fixture written by hand, the
// lines and files left out, the default banner and version block, icon files already there,
// failures part-way, and a saved project built by quorcomp.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include <cstdlib>

#include <unistd.h>

#include "builder/BuilderResources.h"
#include "builder/TLanguagePage.h"
#include "builder/TPackageInfoPage.h"
#include "icon/TQVIcon.h"
#include "platform/os/FileIO.h"
#include "platform/text/TAnsiStringList.h"
#include "platform/text/TIniFile.h"
#include "platform/io/TMemoryStream.h"
#include "platform/res/TModuleResources.h"
#include "platform/qt/QtText.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/support/TestCommand.h"
#include "tests/support/TestProject.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Action;
using test::Find;
using test::TestProject;

// Folder of expected files written by hand; the trailing slash lets a file name be appended
// directly.
const std::string kFixture = std::string(QV_TEST_DATA) + "/valid/builder/saved/";

// The icon file as the container writes it back.
Bytes Normalised(const Bytes& file) {
    // Loads the icon into the container and saves it again, so the expected bytes are the ones a
    // save writes, not the input file's own bytes.
    TMemoryStream in(file);
    TQVIcon icon;
    icon.LoadFromStream(in);
    TMemoryStream out;
    icon.SaveToStream(out);
    return out.Data();
}

// Qt detects the picture format from the data itself; undecodable bytes give a null image.
QImage Picture(const Bytes& file) {
    return QImage::fromData(QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())));
}

// Adds to the builder window fixture the helpers that several save tests share.
class ProjectSaveTest : public BuilderWindowTest {
protected:
    // The demo project of the compiler tests, with an output folder written on Windows.
    void WriteDemo(TestProject& project) {
        project.WriteDefault();
        std::vector<std::string> lines = TestProject::DefaultProjectLines();
        // Replaces a line by its position, so this depends on the order of DefaultProjectLines.
        lines[5] = "outputdir=C:\\packages\\";
        project.WriteProjectFile(lines);
    }
    void SelectLanguage(TfrmBuilderMain& w, int index) {
        // Calls the combo's enter handler before its change handler, as the events would come; the
        // texts typed for language 0 before the switch must still reach the saved lang0 files.
        w.tntcboLanguageEnter();
        Find<QComboBox>(w, "tntcboLanguage")->setCurrentIndex(index);
        w.tntcboLanguageChange();
    }
    std::vector<std::string> Keys(const std::string& ipp) {
        std::vector<std::string> keys;
        // A line without '=', such as "[package]", is kept whole because find gives npos and
        // substr(0, npos) takes the entire line.
        for (const std::string& line : Lines(ipp)) keys.push_back(line.substr(0, line.find('=')));
        return keys;
    }
    std::unique_ptr<TfrmBuilderMain> SavedNewProject(const std::string& path) {
        auto w = MakeWindow();
        // Queues the path that the save dialog will return, so the triggered action saves without
        // showing a dialog.
        FSeams.PushSaveFile(PathToQ(path), 1);
        Action(*w, "actSaveAsProjectFile")->trigger();
        return w;
    }
};

// Every field set below is a value that the files in kFixture were written to match.
TEST_F(ProjectSaveTest, ASavedProjectIsByteForByteTheFileSet) {
    TestProject demo;
    WriteDemo(demo);
    auto w = MakeWindow({demo.ProjectPath()});
    TPackageInfoPage& info = *Find<TPackageInfoPage>(*w, "tbsPackageInfo");
    // The title holds an '=', which the key=value line must carry unchanged to match the fixture.
    info.txtPackageTitle->setText(QStringLiteral("Fixture=Icons"));
    info.chkMakeAgree->setChecked(false);
    info.cboColorDepth->setCurrentIndex(0);
    info.cboIconSize->setCurrentIndex(0);
    info.cboBannerURL->setEditText(QStringLiteral("http://"));
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    page.TextField(0)->setText(QString::fromUtf8("ここへドラッグ"));
    page.tnttxtReadme->setPlainText(QString::fromUtf8("読んでください。\n二行目"));
    SelectLanguage(*w, 1);
    page.wseFontSize->setValue(12);
    page.TextField(1)->setText(QStringLiteral("or"));
    page.TextField(9)->clear();

    // The set is checked below in Work()/fixture/, a folder named after the project, not next to
    // the chosen path.
    FSeams.PushSaveFile(PathToQ(Work() + "fixture.ipp"), 2);
    Action(*w, "actSaveAsProjectFile")->trigger();
    // ASSERT rather than EXPECT: after a failed save there is nothing to compare.
    ASSERT_TRUE(Calls(TSeamKind::ErrorBox).empty());
    const std::string saved = Work() + "fixture/";
    for (const char* name : {"fixture.ipp", "fixture_iconpackinfo.txt", "fixture_iconpacklang.txt",
                             "fixture_lang0_sys.txt", "fixture_lang0_readme.txt", "fixture_lang1_sys.txt",
                             "fixture_lang1_readme.txt"})
        EXPECT_EQ(Text(saved + name), Text(kFixture + name)) << name;
    // The demo's own version file is not copied into the new folder; the builder's default block
    // is written instead.
    EXPECT_EQ(ReadWholeFile(saved + "fixture_versioninfo.bin"), BuilderRawResource(kDefaultVersionResource));
    // Icons are compared against the container's rewrite of the source fixtures, because the save
    // writes them back through the container.
    EXPECT_EQ(ReadWholeFile(saved + "mainicon.ico"), Normalised(TestProject::Fixture("main3.ico")));
    EXPECT_EQ(ReadWholeFile(saved + "icon/a.ico"), Normalised(TestProject::Fixture("five.ico")));
    EXPECT_EQ(ReadWholeFile(saved + "icon/b.ico"), Normalised(TestProject::Fixture("two.ico")));
    EXPECT_EQ(ReadWholeFile(saved + "icon/c.ico"), Normalised(TestProject::Fixture("one.ico")));
    // The banner: 88 x 31 at 24 bits (PNG colour type 2, depth 8), the demo's picture on it.
    const Bytes png = ReadWholeFile(saved + "fixture_bannerimage.png");
    // A PNG has an 8-byte signature, then the IHDR length, type, width and height at 4 bytes each,
    // so the bit depth sits at offset 24 and the colour type at 25; more than 26 bytes keeps both
    // in range.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    const QImage banner = Picture(png);
    // Converted to RGB32 so that pixel() values can be compared with the decoded banner.
    const QImage original = Picture(TestProject::Fixture("banner.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(banner.size(), QSize(88, 31));
    // Samples every 5th row and every 7th column, within whichever is smaller of the banner and
    // the original; a full-size original gives rows 0 to 30 and columns 0 to 84, which is 7 × 13 =
    // 91 pixels.
    for (int y = 0; y < std::min(31, original.height()); y += 5) {
        for (int x = 0; x < std::min(88, original.width()); x += 7) {
            EXPECT_EQ(banner.pixel(x, y), original.pixel(x, y)) << x << "," << y;
        }
    }
    // After a successful save-as, the project takes the new path and its modified flag is cleared.
    EXPECT_EQ(w->Project().ProjectPath(), saved + "fixture.ipp");
    EXPECT_FALSE(w->Project().Modified());
}

TEST_F(ProjectSaveTest, EmptyValuesLeaveTheirLinesOut) {
    auto w = MakeWindow();
    Find<QLineEdit>(*w, "txtPackageTitle")->clear();
    Find<QComboBox>(*w, "cboBannerURL")->setEditText(QStringLiteral("http://"));
    FSeams.PushSaveFile(PathToQ(Work() + "p.ipp"), 1);
    Action(*w, "actSaveAsProjectFile")->trigger();
    EXPECT_EQ(Lines(Work() + "p_iconpackinfo.txt"),
              (std::vector<std::string>{"agreebutton=False", "showiconbit=32", "showiconwidth=32", "showiconheight=32",
                                        "iconcount=0"}));
    // No bannerimage key, since nothing was loaded and there is no link.
    EXPECT_EQ(Keys(Work() + "p.ipp"), (std::vector<std::string>{"[package]", "iconpackinfo", "iconpacklang", "iconsrcdir",
                                                                "mainicon", "outputdir", "versioninfo"}));
    EXPECT_FALSE(FileExists(Work() + "p_bannerimage.png"));
    EXPECT_EQ(Find<QComboBox>(*w, "cboBannerURL")->count(), 1) << "\"http://\" is not remembered again";
}

// Starts with two links in the list, the initial one and the older one added here, so the count of
// 3 below means the new link was added once.
TEST_F(ProjectSaveTest, ALinkWithoutABannerWritesAndShowsTheDefaultBanner) {
    auto w = MakeWindow();
    QComboBox* link = Find<QComboBox>(*w, "cboBannerURL");
    link->addItem(QStringLiteral("http://older.example/"));
    link->setEditText(QStringLiteral("https://example.org/icons"));
    FSeams.PushSaveFile(PathToQ(Work() + "p.ipp"), 1);
    Action(*w, "actSaveAsProjectFile")->trigger();
    // With a link but no picture, the builder's default banner resource is written byte for byte
    // and also loaded into the project and the preview label.
    EXPECT_EQ(ReadWholeFile(Work() + "p_bannerimage.png"), BuilderRawResource(kDefaultBannerResource));
    EXPECT_EQ(TIniFile(Work() + "p.ipp").ReadString("package", "bannerimage", ""), "p_bannerimage.png");
    EXPECT_FALSE(w->Project().BannerImage().isNull());
    EXPECT_EQ(w->Project().BannerImage().size(), QSize(88, 31));
    EXPECT_FALSE(Find<QLabel>(*w, "imgBannerImage")->pixmap().isNull());
    // The new link is inserted at 1, so [first, older] becomes [first, new, older].
    EXPECT_EQ(link->itemText(1), QStringLiteral("https://example.org/icons")) << "a new link joins the list at 1";
    EXPECT_EQ(link->itemText(2), QStringLiteral("http://older.example/"));
    TAnsiStringList info;
    info.LoadFromFile(Work() + "p_iconpackinfo.txt");
    EXPECT_EQ(info.Values("bannerurl"), "https://example.org/icons");

    // With a banner from now on, the next save writes the picture at 24 bits.
    Action(*w, "actSaveProjectFile")->trigger();
    const Bytes png = ReadWholeFile(Work() + "p_bannerimage.png");
    // at() throws on a short file instead of reading past its end; colour type 2 means RGB without
    // alpha.
    EXPECT_EQ(png.at(25), 2);
    // Saving the same link again does not add it to the list again.
    EXPECT_EQ(link->count(), 3);
}

TEST_F(ProjectSaveTest, TheVersionFileIsNotCarriedIntoAnotherFolder) {
    TestProject demo;
    WriteDemo(demo);
    auto w = MakeWindow({demo.ProjectPath()});
    EXPECT_EQ(w->Project().VersionInfoFile(), "demo_versioninfo.bin");
    Action(*w, "actSaveProjectFile")->trigger();
    EXPECT_EQ(TIniFile(demo.ProjectPath()).ReadString("package", "versioninfo", ""), "demo_versioninfo.bin");
    // A plain save into the same folder keeps the version file's name and leaves its bytes
    // untouched.
    EXPECT_EQ(ReadWholeFile(demo.Path("demo_versioninfo.bin")), TestProject::Fixture("versioninfo.bin"));

    ForceDirectories(Work() + "other");
    FSeams.PushSaveFile(PathToQ(Work() + "other/moved.ipp"), 1);
    Action(*w, "actSaveAsProjectFile")->trigger();
    // Saving into another folder renames the version file after the new project and writes the
    // default block there.
    EXPECT_EQ(w->Project().VersionInfoFile(), "moved_versioninfo.bin");
    EXPECT_EQ(TIniFile(Work() + "other/moved.ipp").ReadString("package", "versioninfo", ""), "moved_versioninfo.bin");
    EXPECT_EQ(ReadWholeFile(Work() + "other/moved_versioninfo.bin"), BuilderRawResource(kDefaultVersionResource));
}

TEST_F(ProjectSaveTest, AnIconFileAlreadyThereIsNotOverwritten) {
    ForceDirectories(Work() + "icon");
    // An icon file in the icon folder that is not a project file, with a different colour and one
    // image instead of two.
    const std::string mine = WriteIcon("icon/a.ico", {{16, 32, 0x123456}});
    const Bytes before = ReadWholeFile(mine);
    auto w = MakeWindow();
    w->AddIconFile(WriteIcon("a.ico", {{16, 32, 0xFF0000}, {32, 32, 0xFF0000}}));
    w->AddIconFile(WriteIcon("b.ico", {{16, 32, 0x00FF00}}));
    FSeams.PushSaveFile(PathToQ(Work() + "p.ipp"), 1);
    Action(*w, "actSaveAsProjectFile")->trigger();
    // The existing a.ico keeps its bytes, while b.ico, which was not there yet, is written through
    // the container.
    EXPECT_EQ(ReadWholeFile(Work() + "icon/a.ico"), before);
    EXPECT_EQ(ReadWholeFile(Work() + "icon/b.ico"), Normalised(ReadWholeFile(Work() + "b.ico")));
    TAnsiStringList info;
    info.LoadFromFile(Work() + "p_iconpackinfo.txt");
    EXPECT_EQ(info.Values("iconcount"), "2");
    // The row still counts and is named in the information file, even though its file was left as
    // it was.
    EXPECT_EQ(info.Values("iconname0"), "a.ico");
}

TEST_F(ProjectSaveTest, ARelativeIconFolderBelongsToTheProjectNotTheWorkingFolder) {
    ForceDirectories(Work() + "cwd/icon");
    ForceDirectories(Work() + "p");
    // Saved so that the working folder can be restored for the tests that run after this one.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // The working folder has its own icon/ folder, where a relative path resolved against the
    // working folder would land.
    ASSERT_EQ(::chdir((Work() + "cwd").c_str()), 0);
    auto w = MakeWindow();
    w->AddIconFile(WriteIcon("a.ico", {{16, 32, 0xFF0000}}));
    FSeams.PushSaveFile(PathToQ(Work() + "p/p.ipp"), 1);
    Action(*w, "actSaveAsProjectFile")->trigger();
    // Restored right after the save and before the checks.
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_TRUE(FileExists(Work() + "p/icon/a.ico"));
    EXPECT_FALSE(FileExists(Work() + "cwd/icon/a.ico"));
    // The icon folder is stored relative to the project.
    EXPECT_EQ(TIniFile(Work() + "p/p.ipp").ReadString("package", "iconsrcdir", ""), "icon/");
}

TEST_F(ProjectSaveTest, AnEmptyCaptionFailsAtItsRowAndKeepsWhatWasWritten) {
    // Saved once first, so that the later plain save already has a path.
    auto w = SavedNewProject(Work() + "p.ipp");
    // Removed so that the test can show whether the failing save rewrites it.
    DeleteFileIfExists(Work() + "p_iconpackinfo.txt");
    w->AddIconFile(WriteIcon("a.ico", {{16, 32, 0xFF0000}}));
    w->AddIconFile(WriteIcon("b.ico", {{16, 32, 0x00FF00}}));
    w->AddIconFile(WriteIcon("c.ico", {{16, 32, 0x0000FF}}));
    w->SetModified();
    // Row 1 is the middle icon, b.ico.
    Find<QTreeWidget>(*w, "lvIcon")->topLevelItem(1)->setText(0, QString());
    Action(*w, "actSaveProjectFile")->trigger();
    EXPECT_EQ(Calls(TSeamKind::ErrorBox).size(), 1u);
    // Rows are written in order and the save stops at the empty caption: a.ico stays, c.ico and
    // the information file are never written.
    EXPECT_TRUE(FileExists(Work() + "icon/a.ico"));
    EXPECT_FALSE(FileExists(Work() + "icon/c.ico"));
    EXPECT_FALSE(FileExists(Work() + "p_iconpackinfo.txt"));
    // A failed save leaves the modified flag set and the "* " mark in the title.
    EXPECT_TRUE(w->Project().Modified());
    EXPECT_EQ(w->windowTitle().left(2), QStringLiteral("* "));
}

TEST_F(ProjectSaveTest, AProjectFileThatCannotBeWrittenIsNotReportedAsSaved) {
    auto w = MakeWindow();
    w->SetModified();
    // Something that is not a file stands where the project file and the package icon go.
    ForceDirectories(Work() + "a/p.ipp");
    // A folder where the project file goes makes the save fail before the information file is
    // written.
    FSeams.PushSaveFile(PathToQ(Work() + "a/p.ipp"), 1);
    Action(*w, "actSaveAsProjectFile")->trigger();
    EXPECT_EQ(Calls(TSeamKind::ErrorBox).size(), 1u);
    EXPECT_FALSE(FileExists(Work() + "a/p_iconpackinfo.txt"));
    EXPECT_TRUE(w->Project().Modified());
    // Here the project file and the information file are written, but a folder where the main icon
    // goes stops the save before the language file.
    ForceDirectories(Work() + "b/mainicon.ico");
    FSeams.PushSaveFile(PathToQ(Work() + "b/p.ipp"), 1);
    Action(*w, "actSaveAsProjectFile")->trigger();
    EXPECT_EQ(Calls(TSeamKind::ErrorBox).size(), 2u);
    EXPECT_TRUE(FileExists(Work() + "b/p_iconpackinfo.txt"));
    EXPECT_FALSE(FileExists(Work() + "b/p_iconpacklang.txt"));
    EXPECT_TRUE(w->Project().Modified());
    // Neither failed save is added to the recent projects.
    EXPECT_TRUE(w->RecentProjects().Entry(0).empty());
}

TEST_F(ProjectSaveTest, QuorcompBuildsASavedProject) {
    auto w = MakeWindow();
    Find<QLineEdit>(*w, "txtPackageTitle")->setText(QStringLiteral("Built Icons"));
    Find<QComboBox>(*w, "cboBannerURL")->setEditText(QStringLiteral("https://example.org/"));
    w->AddIconFile(WriteIcon("red.ico", {{16, 32, 0xFF0000}, {32, 32, 0xFF0000}}));
    w->AddIconFile(WriteIcon("green.ico", {{48, 24, 0x00FF00}}));
    // Saved into Work()/built/, a folder named after the project, as the paths below show.
    FSeams.PushSaveFile(PathToQ(Work() + "built.ipp"), 2);
    Action(*w, "actSaveAsProjectFile")->trigger();
    const std::string project = Work() + "built/built.ipp", package = Work() + "built.run";
    // Paths are single-quoted for the shell and the tool's output is discarded; only its status is
    // checked.
    const std::string command = std::string(QV_BIN_DIR) + "/quorcomp '" + project + "' '" + package + "' >/dev/null";
    // On POSIX, std::system returns 0 only when the command exits with status 0.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const TModuleResources res = TModuleResources::FromFile(package);
    EXPECT_TRUE(res.Problems().empty());
    // Information file text is read back from the raw entry named ICONPACKINFO.
    const ResEntry* info = res.Find(ResId::Number(10), ResId::Name("ICONPACKINFO"));
    ASSERT_NE(info, nullptr);
    TAnsiStringList text;
    text.LoadFromBytes(info->data);
    EXPECT_EQ(text.Values("packname"), "Built Icons");
    EXPECT_EQ(text.Values("iconname1"), "green.ico");
    // One group for the main icon and one for each of the two icon rows, numbered from 0.
    for (const char* group : {"MAINICON", "_ICONPACK0", "_ICONPACK1"})
        EXPECT_NE(res.Find(ResId::Number(14), ResId::Name(group)), nullptr) << group;
    // LANG3_README is present because a new project has four languages, numbered 0 to 3.
    for (const char* raw : {"ICONPACKLANG", "LANG0_SYS", "LANG3_README"})
        EXPECT_NE(res.Find(ResId::Number(10), ResId::Name(raw)), nullptr) << raw;
    EXPECT_NE(res.Find(ResId::Number(16), ResId::Number(1)), nullptr);

    // The viewer shows it: the package reports what its window holds once it is shown.
    const test::TCommandOutcome shown = test::RunCommandLine(
        "QT_QPA_PLATFORM=offscreen QUORVEX_REPORT_SHOWN=1 " + test::ShellQuoted(package));
    EXPECT_EQ(shown.Status, 0);
    EXPECT_NE(shown.Output.find("title: Built Icons\n"), std::string::npos) << shown.Output;
    EXPECT_NE(shown.Output.find("icons: 2\n"), std::string::npos) << shown.Output;
    EXPECT_NE(shown.Output.find("languages: 4\n"), std::string::npos) << shown.Output;
    EXPECT_EQ(shown.Output.find("error:"), std::string::npos) << shown.Output;
}

}  // namespace
}  // namespace qv
