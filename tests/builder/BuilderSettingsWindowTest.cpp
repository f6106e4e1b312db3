// The window's settings file, recent projects, help commands and dropped files, through the seams.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include <unistd.h>

#include "builder/TLanguagePage.h"
#include "builder/TPackageInfoPage.h"
#include "builder/TfrmEditLanguageList.h"
#include "platform/os/FileIO.h"
#include "platform/text/TIniFile.h"
#include "platform/qt/QtText.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/support/TestProject.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Action;
using test::Find;
using test::StatusText;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Adds two helpers to the window fixture: one writes the settings text before a window is made,
// and one reads a single key after a window has written it on close.
class BuilderSettingsTest : public BuilderWindowTest {
protected:
    // Creates the "user" folder under ProgramDir() first so that WriteText has a folder to write
    // into. The text is written exactly as given, CRLF line ends included.
    void WriteSettings(const std::string& text) {
        ForceDirectories(ProgramDir() + "user");
        WriteText(SettingsFile(), text);
    }
    // Opens a fresh TIniFile on every call, so it sees what the last close wrote. A missing key
    // comes back as "<absent>", which keeps it apart from a key stored with an empty value.
    std::string Read(const char* section, const char* key) const {
        return TIniFile(SettingsFile()).ReadString(section, key, "<absent>");
    }
};

TEST_F(BuilderSettingsTest, PositionsOfZeroOrBelowAreNotApplied) {
    // Each value here is zero or negative, so none is applied and the window keeps its designed
    // frame at 100,100 and size 742x648.
    WriteSettings("[Window]\r\nPosX=0\r\nPosY=-40\r\nWidth=0\r\nHeight=-1\r\n");
    auto w = MakeWindow();
    EXPECT_EQ(w->pos(), QPoint(100, 100)) << "the designed place of the frame";
    EXPECT_EQ(w->size(), QSize(742, 648));
    // Destroys the first window before the file is rewritten, because the next window reads the
    // settings when it is made.
    w.reset();
    WriteSettings("[Window]\r\nPosX=150\r\nPosY=160\r\nWidth=800\r\nHeight=700\r\nLanguageEditLeftWidth=300\r\n");
    w = MakeWindow();
    EXPECT_EQ(w->pos(), QPoint(150, 160));
    EXPECT_EQ(w->size(), QSize(800, 700));
    EXPECT_EQ(Find<TLanguagePage>(*w, "tbsLanguage")->FieldsWidth(), 300);
    // Shows the language page (tab 1) so that it is laid out. The fields must keep the stored 300
    // once the splitter is really shown, and the readme box must take the room beyond them.
    Find<QTabWidget>(*w, "pgcMain")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<TLanguagePage>(*w, "tbsLanguage")->FieldsWidth(), 300) << "the width is the splitter's once shown";
    EXPECT_GT(Find<QGroupBox>(*w, "tntgbxReadme")->width(), 300);
}

// The place is stored and applied as the frame's (the test platform draws a frame of its own
// around windows), so a window opened and closed again and again stays where it was.
TEST_F(BuilderSettingsTest, WindowReopensWhereItWasClosed) {
    // Each case pairs the stored text with the place expected after every close. An empty text
    // means no settings file, which gives the designed 100,100. The place 1,1 shows that any value
    // above zero is applied.
    const std::pair<const char*, QPoint> cases[] = {
        {"", QPoint(100, 100)},
        {"[Window]\r\nPosX=150\r\nPosY=160\r\nWidth=700\r\nHeight=500\r\n", QPoint(150, 160)},
        {"[Window]\r\nPosX=1\r\nPosY=1\r\n", QPoint(1, 1)},
    };
    for (const auto& [stored, place] : cases) {
        SCOPED_TRACE(stored);
        // Deletes the file so that each case starts only from its own text. The empty case depends
        // on there being no file at all.
        std::remove(SettingsFile().c_str());
        if (*stored) WriteSettings(stored);
        // Three starts in a row, each reading what the previous close wrote. If the frame and
        // client positions were mixed up, the place would move by the frame's offset on every
        // start and stop matching the expected one.
        for (int start = 1; start <= 3; ++start) {
            auto w = MakeWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
            // Guards the test itself: with no frame, geometry().topLeft() equals pos(), and a
            // drift could not be seen.
            EXPECT_NE(w->geometry().topLeft(), w->pos()) << "no frame to tell the two apart";
            const QSize size = w->size();
            w->close();
            // Streaming start reports which round failed. The stored size must equal the size the
            // window had just before closing.
            EXPECT_EQ(QPoint(std::stoi(Read("Window", "PosX")), std::stoi(Read("Window", "PosY"))), place) << start;
            EXPECT_EQ(QSize(std::stoi(Read("Window", "Width")), std::stoi(Read("Window", "Height"))), size);
        }
    }
}

// Bounds no screen can show (a window millions of pixels wide cannot even be painted) are cut to
// the screens' available area, and the window keeps working.
TEST_F(BuilderSettingsTest, StoredBoundsAreCutToWhatTheScreenShows) {
    // Out-of-range values on both axes, on one axis only, and in one field at a time, including
    // the largest int for a height and for an X position.
    const char* cases[] = {
        "PosX=8516178\r\nPosY=8516178\r\nWidth=8516178\r\nHeight=8516178\r\n",
        "PosX=10\r\nPosY=10\r\nWidth=8516178\r\nHeight=300\r\n",
        "Width=300\r\nHeight=2147483647\r\n",
        "PosX=2147483647\r\nPosY=5\r\n",
    };
    for (const char* stored : cases) {
        SCOPED_TRACE(stored);
        WriteSettings(std::string("[Window]\r\n") + stored);
        auto w = MakeWindow();
        // The available virtual geometry spans all screens without their reserved areas, and every
        // bound is checked against it.
        const QRect desktop = w->screen()->availableVirtualGeometry();
        EXPECT_LE(w->width(), desktop.width());
        EXPECT_LE(w->height(), desktop.height());
        // Checks that at least a 100x100 corner starting at pos() lies on the desktop, so the
        // window is not pushed off-screen.
        EXPECT_TRUE(desktop.contains(w->pos() + QPoint(99, 99))) << "a corner stays on the screens";
        // A non-null grab shows the window can still be painted after its bounds were cut.
        EXPECT_FALSE(w->grab().isNull());
        w->close();
        // The width written on close is the cut width, not the stored out-of-range one.
        EXPECT_LE(std::stoi(Read("Window", "Width")), desktop.width());
    }
}

TEST_F(BuilderSettingsTest, ClosingWhileMaximizedKeepsTheStoredBounds) {
    // The window opens maximized. On close the stored bounds must stay 5,6 700x500 rather than
    // take the maximized geometry, and Maximize=1 is written back.
    WriteSettings("[Window]\r\nPosX=5\r\nPosY=6\r\nWidth=700\r\nHeight=500\r\nMaximize=1\r\n");
    auto w = MakeWindow();
    EXPECT_TRUE(w->isMaximized());
    w->close();
    EXPECT_EQ(Read("Window", "Maximize"), "1");
    EXPECT_EQ(Read("Window", "PosX"), "5");
    EXPECT_EQ(Read("Window", "PosY"), "6");
    EXPECT_EQ(Read("Window", "Width"), "700");
    EXPECT_EQ(Read("Window", "Height"), "500");
}

TEST_F(BuilderSettingsTest, ElevenLinksAreWrittenAsTenAndReadBackAsNine) {
    auto w = MakeWindow();
    QComboBox* links = Find<QComboBox>(*w, "cboBannerURL");
    ASSERT_EQ(links->count(), 1);
    EXPECT_EQ(links->itemText(0), QStringLiteral("http://"));
    for (int i = 1; i <= 11; ++i) links->addItem(QStringLiteral("http://link%1").arg(i));
    w->close();
    for (int key = 1; key <= 10; ++key)
        EXPECT_EQ(Read("BannerURLList", std::to_string(key).c_str()), "http://link" + std::to_string(key));
    EXPECT_EQ(Read("BannerURLList", "11"), "<absent>");
    w = MakeWindow();
    links = Find<QComboBox>(*w, "cboBannerURL");
    ASSERT_EQ(links->count(), 10);
    EXPECT_EQ(links->itemText(9), QStringLiteral("http://link9"));
}

TEST_F(BuilderSettingsTest, TemplateListTakesTheDefaultsFoundInTheWorkingFolderOnly) {
    // Saves the current folder so it can be restored, then changes into the work folder, because
    // the default templates are looked up in the working folder.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(FWork.Path().c_str()), 0);
    auto w = MakeWindow();
    // With an empty work folder the list is empty, even though the program folder exists.
    EXPECT_TRUE(w->EditLanguageList().Templates().isEmpty()) << "the program folder is not looked at";
    w.reset();
    WriteText(Work() + "korean_sys.dat", "x");
    WriteText(Work() + "japanese_sys.dat", "x");
    w = MakeWindow();
    // Both *_sys.dat files found in the working folder are listed, japanese before korean.
    EXPECT_EQ(w->EditLanguageList().Templates(), (QStringList{"japanese_sys.dat", "korean_sys.dat"}));
    w.reset();
    // Stored Template keys take the place of the found defaults. Keys 0 and 3 are both read
    // despite the gap, and an entry needs neither a .dat ending nor an absolute path.
    WriteSettings("[System]\r\nTemplate0=/t/mine.dat\r\nTemplate3=other.txt\r\n");
    w = MakeWindow();
    EXPECT_EQ(w->EditLanguageList().Templates(), (QStringList{"/t/mine.dat", "other.txt"}));
    ASSERT_EQ(::chdir(previous), 0);
}

TEST_F(BuilderSettingsTest, DialogFoldersAreWrittenFromTheFileNameTheDialogHolds) {
    // Seeds folders and a filter index for each dialog. Template5 is there to show that keys this
    // run never writes survive the close.
    WriteSettings("[System]\r\nFileInitDir=/stored/\r\nIconInitDir=/icons/\r\nSaveAsFilter=2\r\n"
                  "CompressAsInitDir=/out/\r\nTemplate5=kept.dat\r\n");
    auto w = MakeWindow();
    EXPECT_EQ(w->FileDialog("odlProject").InitialDir(), QStringLiteral("/stored/"));
    EXPECT_EQ(w->FileDialog("sdlProject").InitialDir(), QStringLiteral("/stored/"));
    EXPECT_EQ(w->FileDialog("odlIcon").InitialDir(), QStringLiteral("/icons/"));
    EXPECT_EQ(w->FileDialog("sdlProject").FilterIndex(), 2);
    EXPECT_EQ(w->FileDialog("sdlCompressAs").InitialDir(), QStringLiteral("/out/"));
    // The open dialog is used (and cancelled at the save question's end: the project is new).
    FSeams.PushOpenFile(PathToQ(Work() + "sub/missing.ipp"));
    Action(*w, "actOpenProjectFile")->trigger();
    const std::vector<TSeamCall> opens = Calls(TSeamKind::OpenFile);
    ASSERT_EQ(opens.size(), 1u);
    // Args[1] of the open call is the initial folder handed to the dialog, which must be the
    // stored one.
    EXPECT_EQ(opens[0].Args[1], QStringLiteral("/stored/"));
    // Queues the answer to the save question that the close will ask.
    FSeams.PushMessageResult(mrNo);  // the missing project opened as modified: do not save it
    w->close();
    // The stored folder becomes the folder of the file last chosen, with its trailing slash.
    EXPECT_EQ(Read("System", "FileInitDir"), Work() + "sub/");
    EXPECT_EQ(Read("System", "IconInitDir"), "") << "a dialog not used replaces the stored folder";
    EXPECT_EQ(Read("System", "CompressAsInitDir"), "");
    EXPECT_EQ(Read("System", "SaveAsFilter"), "2");
    EXPECT_EQ(Read("System", "Template5"), "kept.dat") << "keys this run does not write stay";
}

TEST_F(BuilderSettingsTest, GarbageAndSizesThatMakeNoThumbnailGiveTheDefaults) {
    // Bytes before the first section, thumbnail sizes of zero and below, and a non-numeric width
    // must all fall back to the defaults: a 340x48 icon size and a 742x648 window, with no error
    // box.
    WriteSettings("\xff\xfe\x01garbage\r\n[System]\r\nIconThumbWidth=0\r\nIconThumbHeight=-5\r\n[Window]\r\nWidth=big\r\n");
    auto w = MakeWindow();
    EXPECT_EQ(Find<QTreeWidget>(*w, "lvIcon")->iconSize(), QSize(340, 48));
    EXPECT_EQ(w->size(), QSize(742, 648));
    EXPECT_TRUE(Calls(TSeamKind::ErrorBox).empty());
    w.reset();
    // Any positive pair is applied as given, even when it is far from square.
    WriteSettings("[System]\r\nIconThumbWidth=200\r\nIconThumbHeight=20\r\n");
    w = MakeWindow();
    EXPECT_EQ(Find<QTreeWidget>(*w, "lvIcon")->iconSize(), QSize(200, 20));
}

TEST_F(BuilderSettingsTest, ASettingsFolderThatCannotBeMadeWritesNothingSilently) {
    // A plain file named "blocker" makes every folder path under it impossible to create. Here
    // both the program folder and the configuration home sit beneath it.
    WriteText(Work() + "blocker", "x");
    TBuilderPlaces places = Places();
    places.ProgramDir = Work() + "blocker/bin/";
    places.ConfigHome = Work() + "blocker/config";
    // Builds the window directly so that it uses the altered places.
    auto w = std::make_unique<TfrmBuilderMain>(places);
    w->show();
    w->close();
    EXPECT_FALSE(w->isVisible());
    // Closing must still hide the window, and not a single seam call may happen: no error box and
    // no message.
    EXPECT_TRUE(FSeams.Calls().empty());
}

TEST_F(BuilderSettingsTest, SettingsGoToTheConfigurationFolderWhenTheProgramFolderCannotHoldThem) {
    // Only the program folder is blocked this time, so the settings fall back to the configuration
    // folder. The default width 742 is written there under "quorvane/tester.ini".
    WriteText(Work() + "blocker", "x");
    TBuilderPlaces places = Places();
    places.ProgramDir = Work() + "blocker/bin/";
    auto w = std::make_unique<TfrmBuilderMain>(places);
    w->show();
    w->close();
    EXPECT_EQ(TIniFile(FConfig.Path() + "/quorvane/tester.ini").ReadString("Window", "Width", ""), "742");
}

// --- recent projects

class RecentProjectsTest : public BuilderSettingsTest {
protected:
    // Writes the entries under [Recent] with keys numbered from 1 in the order given.
    void WriteRecent(const std::vector<std::string>& entries) {
        std::string text = "[Recent]\r\n";
        for (size_t i = 0; i < entries.size(); ++i) text += std::to_string(i + 1) + "=" + entries[i] + "\r\n";
        WriteSettings(text);
    }
    // Copies the window's entries so they can be compared as a whole. Unused slots show up as
    // empty strings in the expectations.
    static std::vector<std::string> Entries(const TfrmBuilderMain& w) {
        return {w.RecentProjects().Entries().begin(), w.RecentProjects().Entries().end()};
    }
};

TEST_F(RecentProjectsTest, OpeningTheThirdMovesItToTheTopAndDropsTheLast) {
    test::TestProject project;
    project.WriteDefault();
    const std::string c = project.ProjectPath();
    WriteRecent({"/p/A.ipp", "/p/B.ipp", c, "/p/D.ipp"});
    auto w = MakeWindow();
    // A slot's caption is "&<slot> " followed by the path, and its tooltip is the bare path.
    EXPECT_EQ(Action(*w, "actRecent3")->text(), QStringLiteral("&3 ") + PathToQ(c));
    EXPECT_EQ(Action(*w, "actRecent3")->toolTip(), PathToQ(c));
    Action(*w, "actRecent3")->trigger();
    EXPECT_EQ(w->Project().ProjectPath(), c);
    // The opened entry moves to the front and the others shift down behind it. The old fourth
    // entry, D, is gone, leaving the fourth slot empty.
    EXPECT_EQ(Entries(*w), (std::vector<std::string>{c, "/p/A.ipp", "/p/B.ipp", ""}));
    EXPECT_EQ(Action(*w, "actRecent1")->text(), QStringLiteral("&1 ") + PathToQ(c));
    EXPECT_EQ(Action(*w, "actRecent2")->text(), QStringLiteral("&2 /p/A.ipp"));
    // Only slots that hold a path are visible, so with three entries slot 4 is hidden.
    EXPECT_TRUE(Action(*w, "actRecent3")->isVisible());
    EXPECT_FALSE(Action(*w, "actRecent4")->isVisible());
    EXPECT_TRUE(Calls(TSeamKind::MessageDlg).empty()) << "the project was not modified";
}

TEST_F(RecentProjectsTest, SavingTheOnlyEntryAgainKeepsTheList) {
    test::TestProject project;
    project.WriteDefault();
    WriteRecent({project.ProjectPath()});
    // The project is both passed at start and already first in the list. Saving it to the same
    // path must not add a duplicate entry.
    auto w = MakeWindow({project.ProjectPath()});
    EXPECT_EQ(Entries(*w), (std::vector<std::string>{project.ProjectPath(), "", "", ""}));
    Action(*w, "actSaveProjectFile")->trigger();
    EXPECT_EQ(Entries(*w), (std::vector<std::string>{project.ProjectPath(), "", "", ""}));
}

TEST_F(RecentProjectsTest, AMissingProjectBeepsAndStaysInTheList) {
    WriteRecent({Work() + "gone.ipp", "/p/B.ipp"});
    auto w = MakeWindow();
    // Makes the project modified, so that a save question would be asked if the file check did not
    // come first.
    Find<QLineEdit>(*w, "txtPackageTitle")->setText(QStringLiteral("edited"));
    Action(*w, "actRecent1")->trigger();
    EXPECT_EQ(StatusText(*w), U("プロジェクトファイルが見つかりません。"));
    EXPECT_EQ(Calls(TSeamKind::Beep).size(), 1u);
    EXPECT_TRUE(Calls(TSeamKind::MessageDlg).empty());
    // The missing entry stays in its slot, and the window keeps its new, unsaved project.
    EXPECT_EQ(Entries(*w), (std::vector<std::string>{Work() + "gone.ipp", "/p/B.ipp", "", ""}));
    EXPECT_EQ(w->Project().ProjectPath(), "newpackage.ipp");
}

TEST_F(RecentProjectsTest, AModifiedProjectIsAskedAboutFirstAndCancelKeepsIt) {
    test::TestProject project;
    project.WriteDefault();
    WriteRecent({project.ProjectPath()});
    auto w = MakeWindow();
    Find<QLineEdit>(*w, "txtPackageTitle")->setText(QStringLiteral("edited"));
    // Queues Cancel for the save question, so opening stops and the edited project stays as it is.
    FSeams.PushMessageResult(mrCancel);
    Action(*w, "actRecent1")->trigger();
    ASSERT_EQ(Calls(TSeamKind::MessageDlg).size(), 1u);
    EXPECT_EQ(w->Project().ProjectPath(), "newpackage.ipp");
    EXPECT_TRUE(w->Project().Modified());
}

// --- help commands

TEST_F(BuilderWindowTest, HelpCommandsOpenTheDocumentsBesideTheProgram) {
    auto w = MakeWindow();
    // Both documents go through the OpenUrl seam as file URLs next to the program. No message is
    // shown even when the files are missing.
    Action(*w, "actOpenReadme")->trigger();
    Action(*w, "actOpenManual")->trigger();
    const std::vector<TSeamCall> opened = Calls(TSeamKind::OpenUrl);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(QUrl(opened[0].Args[0]).toLocalFile(), PathToQ(ProgramDir() + "readme.txt"));
    EXPECT_EQ(QUrl(opened[1].Args[0]).toLocalFile(), PathToQ(ProgramDir() + "manual.txt"));
    EXPECT_TRUE(Calls(TSeamKind::MessageDlg).empty()) << "missing documents give no message";
}

// --- dropped files

TEST_F(BuilderWindowTest, ADroppedProjectWinsOverDroppedIcons) {
    test::TestProject project;
    project.WriteDefault();
    const std::string icon = WriteIcon("a.ico", {{16, 32, 0xFF0000}});
    auto w = MakeWindow();
    // The icon is dropped before the project, yet the project is opened, and only its own three
    // icons are listed.
    DropFiles(w.get(), {icon, project.ProjectPath()});
    EXPECT_EQ(w->Project().ProjectPath(), project.ProjectPath());
    EXPECT_EQ(Find<QTreeWidget>(*w, "lvIcon")->topLevelItemCount(), 3) << "the project's own icons, not a.ico";
}

TEST_F(BuilderWindowTest, TheExtensionTestIsCaseSensitive) {
    test::TestProject project;
    project.WriteDefault();
    WriteWholeFile(Work() + "PROJECT.IPP", ReadWholeFile(project.ProjectPath()));
    const std::string upper = WriteIcon("PICTURE.ICO", {{16, 32, 0xFF0000}});
    auto w = MakeWindow();
    // Uppercase .IPP and .ICO are not recognised: nothing opens, no icon is added, and the project
    // stays unmodified.
    DropFiles(w.get(), {Work() + "PROJECT.IPP", upper});
    EXPECT_EQ(w->Project().ProjectPath(), "newpackage.ipp");
    EXPECT_EQ(Find<QTreeWidget>(*w, "lvIcon")->topLevelItemCount(), 0);
    EXPECT_FALSE(w->Project().Modified());
}

TEST_F(BuilderWindowTest, DroppedIconsAreAddedButTheUnreadableOne) {
    // a.ico holds two images and b.ico holds one. broken.ico cannot be read as an icon, and
    // notes.txt is not an icon name at all.
    const std::string a = WriteIcon("a.ico", {{16, 32, 0xFF0000}, {32, 32, 0x00FF00}});
    WriteText(Work() + "broken.ico", "not an icon");
    const std::string b = WriteIcon("b.ico", {{16, 32, 0x0000FF}});
    auto w = MakeWindow();
    DropFiles(w.get(), {a, Work() + "notes.txt", Work() + "broken.ico", b});
    QTreeWidget* list = Find<QTreeWidget>(*w, "lvIcon");
    ASSERT_EQ(list->topLevelItemCount(), 2) << "no row is left for the broken file";
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("a.ico"));
    // Column 1 shows how many images the file holds.
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("b.ico"));
    // Only the unreadable icon raises an error box. The .txt file is skipped silently.
    EXPECT_EQ(Calls(TSeamKind::ErrorBox).size(), 1u);
    EXPECT_TRUE(w->Project().Modified());

    // On the list itself the same files are taken, and a project file is not.
    DropFiles(list->viewport(), {b, Work() + "p.ipp", Work() + "B.ICO"});
    // b.ico is accepted a second time, becoming a third row. Neither p.ipp nor the uppercase B.ICO
    // is taken.
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("b.ico"));
}

}  // namespace
}  // namespace qv
