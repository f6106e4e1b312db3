// The project document's life cycle: the new project, the caption and status texts, the save
// question, the two save-as modes, closing, the temporary save and switching languages.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include "builder/TLanguagePage.h"
#include "builder/TPackageInfoPage.h"
#include "platform/os/FileIO.h"
#include "platform/text/TUnicodeStringList.h"
#include "platform/qt/QtText.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/support/TestProject.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Action;
using test::Find;
using test::StatusText;

// Converts UTF-8 source literals, such as the Japanese, Korean and Chinese texts below, into
// QString so they can be compared with widget, caption and dialog texts.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// The status bar text expected while the project has unsaved changes; a new or just-saved project
// shows an empty status instead.
const QString kUnsaved = QString::fromUtf8("このプロジェクトは保存されていません。");

// Adds one helper to BuilderWindowTest, whose MakeWindow, FSeams, Calls, Work and file helpers the
// tests below use.
class ProjectDocumentTest : public BuilderWindowTest {
protected:
    // Changing the package title is the edit the tests use to mark the project modified: the
    // caption then gains a leading "* " and the status shows kUnsaved.
    static void Edit(TfrmBuilderMain& w) { Find<QLineEdit>(w, "txtPackageTitle")->setText(QStringLiteral("Edited")); }
};

// A window made without a project argument must show an unnamed, unmodified project with every
// page at its default value.
TEST_F(ProjectDocumentTest, NewProjectHasTheDesignedDefaults) {
    auto w = MakeWindow();
    EXPECT_EQ(w->Project().ProjectPath(), "newpackage.ipp");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("newpackage.ipp - QuorvaneBuilder"));
    EXPECT_EQ(w->windowIconText(), QStringLiteral("newpackage.ipp - QuorvaneBuilder"));
    EXPECT_FALSE(w->Project().Modified());
    EXPECT_EQ(StatusText(*w), QString());
    EXPECT_EQ(w->Project().VersionInfoFile(), "");
    EXPECT_EQ(w->Project().OutputDir(), "");
    TPackageInfoPage& info = *Find<TPackageInfoPage>(*w, "tbsPackageInfo");
    EXPECT_EQ(info.txtPackageTitle->text(), QStringLiteral("New Package"));
    EXPECT_FALSE(info.chkMakeAgree->isChecked());
    EXPECT_EQ(info.cboColorDepth->currentText(), QStringLiteral("32bit"));
    EXPECT_EQ(info.cboIconSize->currentText(), QStringLiteral("32 x 32 pixel"));
    EXPECT_EQ(info.txtIconDir->text(), QStringLiteral("icon/"));
    EXPECT_EQ(info.lvIcon->topLevelItemCount(), 0);
    EXPECT_TRUE(w->Project().BannerImage().isNull());
    EXPECT_EQ(info.cboBannerURL->currentText(), QString());
    EXPECT_EQ(w->Project().PackageIcon().Count(), 3) << "the built-in default package icon";
    EXPECT_FALSE(info.imgMainIcon->pixmap().isNull());

    // The four languages come in a fixed order, and index i of ReadmeTexts and SysTexts belongs to
    // combo item i, as the loop below checks.
    QComboBox* languages = Find<QComboBox>(*w, "tntcboLanguage");
    ASSERT_EQ(languages->count(), 4);
    EXPECT_EQ(languages->itemText(0), U("日本語"));
    EXPECT_EQ(languages->itemText(1), QStringLiteral("English"));
    EXPECT_EQ(languages->itemText(2), U("한국어"));
    EXPECT_EQ(languages->itemText(3), U("中文(简体字)"));
    EXPECT_EQ(languages->currentIndex(), 0);
    const std::u16string readmes[] = {u"ここにパッケージの説明文を書きます。", u"Thanks for use of our icon.",
                                      u"나의 아이콘을 이용 받아 감사 드리겠습니다.", u"承蒙利用感谢我的图标。"};
    const char* templates[] = {"japanese_sys.dat", "english_sys.dat", "korean_sys.dat", "chinese_sys.dat"};
    ASSERT_EQ(w->Project().SysTexts().size(), 4u);
    // Each language's sys text must equal its template file under ProgramDir, loaded through
    // TUnicodeStringList, so a change to a template file changes the expected value too.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(w->Project().ReadmeTexts()[i], readmes[i]);
        TUnicodeStringList list;
        list.LoadFromFile(ProgramDir() + templates[i]);
        EXPECT_EQ(w->Project().SysTexts()[i], list.Text()) << templates[i];
    }
    EXPECT_EQ(Find<QLineEdit>(*w, "tnttxtFontName")->text(), QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(Find<QPlainTextEdit>(*w, "tnttxtReadme")->toPlainText(), U("ここにパッケージの説明文を書きます。"));
}

TEST_F(ProjectDocumentTest, EditMarksTheCaptionAndSavingANewProjectAsksForAFile) {
    auto w = MakeWindow();
    Edit(*w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("* newpackage.ipp - QuorvaneBuilder"));
    EXPECT_EQ(w->windowIconText(), QStringLiteral("* newpackage.ipp - QuorvaneBuilder"));
    EXPECT_EQ(StatusText(*w), kUnsaved);
    const std::string path = Work() + "first.ipp";
    // Queues the path and filter index the fake save dialog returns; index 1 is the plain project
    // filter and index 2 the folder-making one, the second entry of the filter string checked
    // below.
    FSeams.PushSaveFile(PathToQ(path), 1);
    Action(*w, "actSaveProjectFile")->trigger();
    const std::vector<TSeamCall> dialogs = Calls(TSeamKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    // title, initial dir, file name, filter, filter index, default extension, overwrite prompt
    EXPECT_EQ(dialogs[0].Args[2], QStringLiteral("newpackage.ipp"));
    EXPECT_EQ(dialogs[0].Args[3], U("QuorvaneBuilderプロジェクト(*.ipp)|*.ipp|フォルダを作成して保存|*.ipp"));
    EXPECT_EQ(dialogs[0].Args[4], QStringLiteral("1"));
    EXPECT_EQ(dialogs[0].Args[5], QStringLiteral("ipp"));
    EXPECT_EQ(dialogs[0].Args[6], QStringLiteral("1"));
    EXPECT_TRUE(FileExists(path));
    // After saving, the window title carries the full path while the icon text carries only the
    // file name.
    EXPECT_EQ(w->windowTitle(), PathToQ(path) + QStringLiteral(" - QuorvaneBuilder"));
    EXPECT_EQ(w->windowIconText(), QStringLiteral("first.ipp - QuorvaneBuilder"));
    EXPECT_EQ(StatusText(*w), QString());
    EXPECT_FALSE(w->Project().Modified());
    // The saved path goes to the front of the recent project list.
    EXPECT_EQ(w->RecentProjects().Entry(0), path);
    // The version info file name comes from the project's base name, so first.ipp gives
    // first_versioninfo.bin.
    EXPECT_EQ(w->Project().VersionInfoFile(), "first_versioninfo.bin");

    // Saved once, the next save goes straight to the file.
    Edit(*w);
    Action(*w, "actSaveProjectFile")->trigger();
    // The count stays at 1 because the call record accumulates, which shows that the second save
    // opened no dialog.
    EXPECT_EQ(Calls(TSeamKind::SaveFile).size(), 1u);
    EXPECT_FALSE(w->Project().Modified());
}

// With filter index 2, choosing Work()/X.ipp writes the whole set into a new folder Work()/X/
// named after the base name, with per-language files such as X_lang0_sys.txt and
// X_lang3_readme.txt.
TEST_F(ProjectDocumentTest, TheFolderMakingSaveHoldsTheSetInANewFolder) {
    auto w = MakeWindow();
    FSeams.PushSaveFile(PathToQ(Work() + "X.ipp"), 2);
    Action(*w, "actSaveAsProjectFile")->trigger();
    const std::string folder = Work() + "X/";
    for (const char* name : {"X.ipp", "X_iconpackinfo.txt", "X_iconpacklang.txt", "X_versioninfo.bin", "mainicon.ico",
                             "X_lang0_sys.txt", "X_lang3_readme.txt"})
        EXPECT_TRUE(FileExists(folder + name)) << name;
    EXPECT_TRUE(DirectoryExists(folder + "icon"));
    // Nothing is written at the path picked in the dialog itself.
    EXPECT_FALSE(FileExists(Work() + "X.ipp"));
    EXPECT_EQ(w->Project().ProjectPath(), folder + "X.ipp");
    // The first save into a folder that does not exist yet asks no question.
    EXPECT_TRUE(Calls(TSeamKind::MessageDlg).empty());
    // The chosen filter index is kept on the dialog for the next save.
    EXPECT_EQ(w->FileDialog("sdlProject").FilterIndex(), 2);

    // Once more onto the same name: asked first; No leaves the files alone.
    DeleteFileIfExists(folder + "X_lang0_sys.txt");
    FSeams.PushSaveFile(PathToQ(Work() + "X.ipp"), 2);
    FSeams.PushMessageResult(mrNo);
    Action(*w, "actSaveAsProjectFile")->trigger();
    const std::vector<TSeamCall> asked = Calls(TSeamKind::MessageDlg);
    ASSERT_EQ(asked.size(), 1u);
    // The overwrite question names the project file inside the folder, not the path picked in the
    // dialog.
    EXPECT_EQ(asked[0].Args, TFakeSystemSeams::MessageArgs(
                                 U("\"%1\"\nは既に存在しています。\n上書きしてもよろしいですか？").arg(PathToQ(folder + "X.ipp")),
                                 mtConfirmation, mbYes | mbNo, U("上書き確認")));
    EXPECT_FALSE(FileExists(folder + "X_lang0_sys.txt"));
    FSeams.PushSaveFile(PathToQ(Work() + "X.ipp"), 2);
    FSeams.PushMessageResult(mrYes);
    Action(*w, "actSaveAsProjectFile")->trigger();
    EXPECT_TRUE(FileExists(folder + "X_lang0_sys.txt"));
}

// A plain file named blocker sits where the parent of the new folder Work()/blocker/Y/ would have
// to be, so the folder cannot be created. The save then beeps once, shows a status message and
// leaves the project unnamed and modified.
TEST_F(ProjectDocumentTest, AFolderThatCannotBeMadeBeepsAndWritesNothing) {
    WriteText(Work() + "blocker", "x");
    auto w = MakeWindow();
    Edit(*w);
    FSeams.PushSaveFile(PathToQ(Work() + "blocker/Y.ipp"), 2);
    Action(*w, "actSaveAsProjectFile")->trigger();
    EXPECT_EQ(Calls(TSeamKind::Beep).size(), 1u);
    EXPECT_EQ(StatusText(*w), U("フォルダを作成できませんでした。"));
    EXPECT_TRUE(w->Project().Modified());
    EXPECT_EQ(w->Project().ProjectPath(), "newpackage.ipp");
}

// Each answer to the save question before a new project is checked: Yes opens the save dialog and
// still makes the new project, No skips the dialog and makes it, and Cancel keeps the edited
// project.
TEST_F(ProjectDocumentTest, TheSaveQuestionDecidesWhetherThePendingCommandGoesOn) {
    struct TCase {
        TMessageResult Answer;
        bool SaveDialogShown;
        bool NewProjectMade;
    } cases[] = {{mrYes, true, true}, {mrNo, false, true}, {mrCancel, false, false}};
    for (const TCase& c : cases) {
        // Labels any failure with the answer being tested.
        SCOPED_TRACE(c.Answer);
        // Calls accumulate across iterations that share FSeams, so they are cleared before each
        // case to keep the counts per case.
        FSeams.ClearCalls();
        auto w = MakeWindow();
        Edit(*w);
        FSeams.PushMessageResult(c.Answer);  // Yes is followed by a cancelled save dialog
        Action(*w, "actNewProject")->trigger();
        const std::vector<TSeamCall> asked = Calls(TSeamKind::MessageDlg);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Args, TFakeSystemSeams::MessageArgs(U("\"newpackage.ipp\" は変更されています。保存しますか？"),
                                                               mtConfirmation, mbYes | mbNo | mbCancel, U("保存確認")));
        EXPECT_EQ(Calls(TSeamKind::SaveFile).size(), c.SaveDialogShown ? 1u : 0u);
        EXPECT_EQ(Find<QLineEdit>(*w, "txtPackageTitle")->text(),
                  c.NewProjectMade ? QStringLiteral("New Package") : QStringLiteral("Edited"));
        EXPECT_EQ(w->Project().Modified(), !c.NewProjectMade);
    }
}

// Cancel at the close question keeps the window and writes no settings; No lets it close and
// writes the settings file.
TEST_F(ProjectDocumentTest, ClosingAModifiedProjectAsksAndCancelKeepsTheWindow) {
    auto w = MakeWindow();
    Edit(*w);
    FSeams.PushMessageResult(mrCancel);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(FileExists(SettingsFile())) << "the settings are written only when the window closes";
    FSeams.PushMessageResult(mrNo);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(FileExists(SettingsFile()));
}

// SaveProject with true as its second argument writes a copy elsewhere and must leave the
// project's path, modified flag, caption, status and recent list as they were.
TEST_F(ProjectDocumentTest, TheTemporarySaveLeavesTheDocumentAsItWas) {
    auto w = MakeWindow();
    FSeams.PushSaveFile(PathToQ(Work() + "own.ipp"), 1);
    Action(*w, "actSaveAsProjectFile")->trigger();
    // Setting a banner URL makes the copy get copy_bannerimage.png, while the project's own
    // BannerImage stays null.
    Find<QComboBox>(*w, "cboBannerURL")->setEditText(QStringLiteral("https://example.org/"));
    Edit(*w);
    const QString caption = w->windowTitle(), status = StatusText(*w);
    const auto recent = w->RecentProjects().Entries();
    ForceDirectories(Work() + "tmp");
    w->SaveProject(Work() + "tmp/copy.ipp", true);
    EXPECT_TRUE(FileExists(Work() + "tmp/copy.ipp"));
    EXPECT_TRUE(FileExists(Work() + "tmp/copy_bannerimage.png"));
    // The copy gets a version file named after itself, copy_versioninfo.bin, while the project
    // keeps own_versioninfo.bin.
    EXPECT_TRUE(FileExists(Work() + "tmp/copy_versioninfo.bin")) << "the project's version file is not carried";
    EXPECT_EQ(w->Project().ProjectPath(), Work() + "own.ipp");
    EXPECT_EQ(w->Project().VersionInfoFile(), "own_versioninfo.bin");
    EXPECT_TRUE(w->Project().Modified());
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(StatusText(*w), status);
    EXPECT_TRUE(w->Project().BannerImage().isNull()) << "the default banner is not drawn into the preview";
    EXPECT_EQ(w->RecentProjects().Entries(), recent);
}

TEST_F(ProjectDocumentTest, SwitchingLanguagesKeepsTheModifiedStateAndStoresTheTyping) {
    test::TestProject project;
    project.WriteDefault();
    // Opens a project written by TestProject, passed to the window as a command line argument.
    auto w = MakeWindow({project.ProjectPath()});
    EXPECT_TRUE(Calls(TSeamKind::MessageDlg).empty()) << "a project on the command line opens without a question";
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    // Calls tntcboLanguageEnter before the index changes and tntcboLanguageChange after it, the
    // order in which the combo's events reach the window.
    const auto pick = [&](int index) {
        w->tntcboLanguageEnter();
        page.tntcboLanguage->setCurrentIndex(index);
        w->tntcboLanguageChange();
    };
    const QString caption = w->windowTitle();
    pick(1);
    EXPECT_EQ(page.TextField(9)->text(), QStringLiteral("Yes"));  // buttonYes of English
    // Loading another language's texts into the fields does not count as an edit, so the flag,
    // caption and status stay unchanged.
    EXPECT_FALSE(w->Project().Modified());
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(StatusText(*w), QString());
    pick(0);
    EXPECT_FALSE(w->Project().Modified());

    // Typing into a language field marks the project modified at once.
    page.TextField(9)->setText(U("はい(&Y)"));
    EXPECT_TRUE(w->Project().Modified());
    pick(1);
    EXPECT_TRUE(w->Project().Modified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("* ") + caption);
    // On the switch, the typed value is stored into language 0's sys text as a key=value line
    // ending in \r\n.
    EXPECT_NE(w->Project().SysTexts()[0].find(u"buttonYes=はい(&Y)\r\n"), std::u16string::npos);
    // The field then shows the English text again.
    EXPECT_EQ(page.TextField(9)->text(), QStringLiteral("Yes"));
}

}  // namespace
}  // namespace qv
