// The copy-to dialog and its copy worker through the seams: the overwrite questions and their
// answers, the selected-only box, destinations that are missing, made, refused or occupied by a
// folder, unsafe icon names, a package without icons, and the browsed destination.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"
#include "tests/text/CodePageScope.h"
#include "ViewerTestSupport.h"

namespace qv::test {
namespace {

// These five buttons are the ones an overwrite question must offer.
constexpr TMessageButtons kOverwriteButtons = mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll;

// The modal copy dialog is driven from a zero-delay timer, because clicking the copy button
// returns only once the dialog closes.
class ViewerCopyToTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        FProject.WriteInfo(TestProject::InfoLinesForIcons({"a.ico", "b.ico", "c.ico"}));
    }

    void OpenWithTexts(const std::string& package) {
        Open(package);
        // Agreement is given before any copy. The dialog's texts then become short formats, so
        // recorded messages compare with literals such as "replace a.ico?".
        Form().tntbtnAgreeClick();
        auto& t = CopyTo().Texts();
        t.FConfirmMakeFolderText = "make %s?";
        t.FErrorMakeFolderText = "cannot make %s";
        t.FConfirmOverwriteText = "replace %s?";
        t.FTitleConfirmText = "Confirm";
        t.FTitleErrorText = "Error";
        // Calls made while opening are cleared, so each test's Questions starts empty.
        FSeams.ClearCalls();
    }

    // Opens the dialog with the copy button; while it is open, types the destination (unless
    // empty) and presses Start. Returns whether the dialog was still open afterwards.
    bool CopyThroughDialog(const QString& destination) {
        bool stillOpen = false;
        // The lambda runs inside the dialog's nested event loop. Capturing by reference holds
        // because the click below returns only after the dialog closes.
        QTimer::singleShot(0, [&] {
            if (!destination.isEmpty()) CopyTo().tnttxtFilePath->setText(destination);
            CopyTo().tntbtnStart->click();
            // Visibility right after Start tells whether the copy closed the dialog. A dialog
            // still open is rejected so the click can return.
            stillOpen = CopyTo().isVisible();
            if (stillOpen) CopyTo().reject();
        });
        Form().tntbtnCopyTo->click();
        return stillOpen;
    }


    std::string Destination() {
        // ForceDirectories makes dest/ and any missing parents; the trailing delimiter lets
        // callers append file names directly.
        const std::string folder = FProject.Path("dest/");
        ForceDirectories(folder);
        return folder;
    }

    // Every MessageDlg call is included, both questions and the error reports shown through it.
    std::vector<TSeamCall> Questions() const { return FSeams.CallsOf(TSeamKind::MessageDlg); }
};

// Three bytes that no icon file equals, marking a file the copy left alone.
const Bytes kOld = {'o', 'l', 'd'};

// The exit code of a tool run without looking at its output; -1 when it cannot start.
int RunToolQuietly(const QString& program, const QStringList& args) {
    // A program that cannot start fails waitForFinished, and a crash is not a normal exit; both
    // give -1.
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

TEST_F(ViewerCopyToTest, OverwriteAnswersDecideWhichFilesAreReplaced) {
    struct Case {
        const char* name;
        std::vector<TMessageResult> answers;
        int questions;
        bool aReplaced, bReplaced, cWritten;
    } cases[] = {
        {"no to all keeps both without a second question", {mrNoToAll}, 1, false, false, true},
        {"yes replaces a and asks again for b", {mrYes, mrNo}, 2, true, false, true},
        {"cancel at once writes nothing", {mrCancel}, 1, false, false, false},
        {"a closed question stops like cancel", {}, 1, false, false, false},
        {"yes to all replaces both without a second question", {mrYesToAll}, 1, true, true, true},
    };
    // One opening serves every row. Each row writes into its own folder (d0, d1, ...) from its
    // index, so earlier writes never meet later ones.
    OpenWithTexts(Build());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dest = FProject.Path(std::string("d") + std::to_string(&c - cases) + "/");
        ForceDirectories(dest);
        // Only a.ico and b.ico exist beforehand, so c.ico raises no question and shows whether the
        // copy went on past them.
        WriteWholeFile(dest + "a.ico", kOld);
        WriteWholeFile(dest + "b.ico", kOld);
        FSeams.ClearCalls();
        // Queued answers serve the questions in turn; with none queued, the question counts as
        // closed.
        for (TMessageResult a : c.answers) FSeams.PushMessageResult(a);
        // The dialog closes in every row, even after Cancel.
        EXPECT_FALSE(CopyThroughDialog(QString::fromStdString(dest)));
        const auto questions = Questions();
        ASSERT_EQ(int(questions.size()), c.questions);
        // The first question always concerns a.ico, with the five overwrite buttons and the
        // Confirm title.
        EXPECT_EQ(questions[0].Args, TFakeSystemSeams::MessageArgs("replace a.ico?", mtConfirmation, kOverwriteButtons, "Confirm"));
        if (c.questions > 1) {
            EXPECT_EQ(questions[1].Args.value(0), "replace b.ico?");
        }
        EXPECT_EQ(ReadWholeFile(dest + "a.ico"), c.aReplaced ? PackageIconFile(0) : kOld);
        EXPECT_EQ(ReadWholeFile(dest + "b.ico"), c.bReplaced ? PackageIconFile(1) : kOld);
        EXPECT_EQ(FileExists(dest + "c.ico"), c.cWritten);
        if (c.cWritten) {
            EXPECT_EQ(ReadWholeFile(dest + "c.ico"), PackageIconFile(2));
            EXPECT_EQ(CopyTo().tntpgbCopyTo->value(), 2);
        }
        // The folder opens exactly when something was written.
        EXPECT_EQ(OpenedUrls().size(), c.cWritten ? 1 : 0);
        if (c.cWritten) {
            EXPECT_EQ(OpenedUrls().value(0), QUrl::fromLocalFile(QString::fromStdString(dest)).toString());
        }
    }
}

TEST_F(ViewerCopyToTest, AllIconsAreCopiedByteForByteAndTheProgressBarIsHiddenAfterwards) {
    OpenWithTexts(Build());
    const std::string dest = Destination();
    EXPECT_FALSE(CopyThroughDialog(QString::fromStdString(dest)));
    // char('a' + i) gives a.ico, b.ico and c.ico in package order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadWholeFile(dest + std::string(1, char('a' + i)) + ".ico"), PackageIconFile(i)) << i;
    EXPECT_TRUE(Questions().empty());
    // After the copy, the dialog is enabled again and the bar hidden, so the state shown during
    // copying is undone.
    EXPECT_TRUE(CopyTo().isEnabled());
    EXPECT_TRUE(CopyTo().tntpgbCopyTo->isHidden());
}

TEST_F(ViewerCopyToTest, SelectedOnlyCountsOnlyWhenSomethingIsSelectedAtOpening) {
    OpenWithTexts(Build());
    // The box is checked, but with nothing selected at opening the dialog disables it and copies
    // all three, while the check mark stays.
    CopyTo().tntchkSelectOnly->setChecked(true);
    const std::string all = FProject.Path("all/");
    ForceDirectories(all);
    EXPECT_FALSE(CopyThroughDialog(QString::fromStdString(all)));
    EXPECT_FALSE(CopyTo().tntchkSelectOnly->isEnabled());
    EXPECT_TRUE(CopyTo().tntchkSelectOnly->isChecked());
    EXPECT_TRUE(FileExists(all + "a.ico") && FileExists(all + "b.ico") && FileExists(all + "c.ico"));

    // Selecting only the second icon before the next opening enables the box, which keeps its
    // check, so only b.ico is copied.
    Form().tntlvIcon->item(1)->setSelected(true);
    const std::string some = FProject.Path("some/");
    ForceDirectories(some);
    EXPECT_FALSE(CopyThroughDialog(QString::fromStdString(some)));
    EXPECT_TRUE(CopyTo().tntchkSelectOnly->isEnabled());
    EXPECT_FALSE(FileExists(some + "a.ico"));
    EXPECT_EQ(ReadWholeFile(some + "b.ico"), PackageIconFile(1));
    EXPECT_FALSE(FileExists(some + "c.ico"));
}

TEST_F(ViewerCopyToTest, AFolderNamedLikeAnIconFailsTheCopyAndTheDialogStaysOpen) {
    OpenWithTexts(Build());
    const std::string dest = Destination();
    // A folder named b.ico stands where the second icon goes; it is not asked about, and writing
    // there fails.
    ForceDirectories(dest + "b.ico");
    EXPECT_TRUE(CopyThroughDialog(QString::fromStdString(dest)));
    EXPECT_TRUE(Questions().empty());  // a folder is not a file to replace
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes()[0].contains("b.ico"));
    EXPECT_TRUE(FileExists(dest + "a.ico"));  // written before the failure, kept
    EXPECT_FALSE(FileExists(dest + "c.ico"));
    EXPECT_TRUE(OpenedUrls().isEmpty());
    // After a failure the dialog is usable again, as it is after success.
    EXPECT_TRUE(CopyTo().isEnabled());
    EXPECT_TRUE(CopyTo().tntpgbCopyTo->isHidden());
}

TEST_F(ViewerCopyToTest, AnExistingFileThatCannotBeDeletedStopsTheCopyAndKeepsWhatWasWritten) {
    OpenWithTexts(Build());
    const std::string dest = Destination();
    WriteWholeFile(dest + "b.ico", kOld);
    // An immutable file cannot be removed even by the superuser; without the right to make one,
    // the case cannot be set up.
    if (RunToolQuietly("chattr", {"+i", QString::fromStdString(dest + "b.ico")}) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    // Yes answers the b.ico question. The second MessageDlg call is the can't-make-file error,
    // built from the form's text rather than shown in the standard error box.
    FSeams.PushMessageResult(mrYes);
    EXPECT_FALSE(CopyThroughDialog(QString::fromStdString(dest)));
    // The flag is cleared before any ASSERT can end the test, because an immutable file cannot be
    // deleted with the temporary folder.
    RunToolQuietly("chattr", {"-i", QString::fromStdString(dest + "b.ico")});
    const auto questions = Questions();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].Args.value(0), "replace b.ico?");
    EXPECT_EQ(questions[1].Args, TFakeSystemSeams::MessageArgs(FormatW(Form().ErrorMakeFileText(), "b.ico"), mtError, mbOK, "Error"));
    EXPECT_EQ(ReadWholeFile(dest + "a.ico"), PackageIconFile(0));
    EXPECT_EQ(ReadWholeFile(dest + "b.ico"), kOld);
    EXPECT_FALSE(FileExists(dest + "c.ico"));
    EXPECT_EQ(OpenedUrls().size(), 1);  // a.ico was written
    EXPECT_TRUE(ErrorBoxes().isEmpty());
}

TEST_F(ViewerCopyToTest, AMissingDestinationIsMadeOnlyWhenTheUserSaysYes) {
    OpenWithTexts(Build());
    const QString typed = QString::fromStdString(FProject.Path("new/deeper"));  // no final delimiter
    // Cancel on the make-folder question leaves the dialog open and makes nothing.
    FSeams.PushMessageResult(mrCancel);
    EXPECT_TRUE(CopyThroughDialog(typed));
    EXPECT_FALSE(DirectoryExists(typed.toStdString()));
    ASSERT_EQ(Questions().size(), 1u);
    // The question shows the path exactly as typed, with no delimiter added, and offers Yes and
    // Cancel only.
    EXPECT_EQ(Questions()[0].Args, TFakeSystemSeams::MessageArgs("make " + typed + "?", mtConfirmation, mbYes | mbCancel, "Confirm"));

    FSeams.ClearCalls();
    // On Yes both levels are made, and the opened folder's URL gains the final delimiter.
    FSeams.PushMessageResult(mrYes);
    EXPECT_FALSE(CopyThroughDialog(typed));
    EXPECT_EQ(ReadWholeFile(typed.toStdString() + "/c.ico"), PackageIconFile(2));
    EXPECT_EQ(OpenedUrls().value(0), QUrl::fromLocalFile(typed + "/").toString());
}

TEST_F(ViewerCopyToTest, ADestinationThatCannotBeMadeIsReportedWithTheTypedPath) {
    OpenWithTexts(Build());
    WriteWholeFile(FProject.Path("afile"), kOld);
    // A file, a path below a file and an empty path all fail to be made. The error names the path
    // as typed, so the empty case reads "cannot make " alone.
    for (const QString& typed : {QString::fromStdString(FProject.Path("afile")),
                                 QString::fromStdString(FProject.Path("afile/sub")), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        FSeams.ClearCalls();
        // The queued Yes answers the first question, so the attempt to make the folder goes ahead.
        FSeams.PushMessageResult(mrYes);
        CopyTo().tnttxtFilePath->clear();
        bool stillOpen = false;
        QTimer::singleShot(0, [&] {
            CopyTo().tnttxtFilePath->setText(typed);
            CopyTo().tntbtnStart->click();
            stillOpen = CopyTo().isVisible();
            // The dialog is rejected without a check, since every path here leaves it open.
            CopyTo().reject();
        });
        Form().tntbtnCopyTo->click();
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(Questions().size(), 2u);
        EXPECT_EQ(Questions()[1].Args, TFakeSystemSeams::MessageArgs("cannot make " + typed, mtError, mbOK, "Error"));
        // The file keeps its bytes, so no attempt replaced it.
        EXPECT_EQ(ReadWholeFile(FProject.Path("afile")), kOld);
        EXPECT_TRUE(ErrorBoxes().isEmpty());
    }
}

TEST_F(ViewerCopyToTest, IconNamesThatCouldLeaveTheFolderOrCannotBeFilesAreNeverWritten) {
    const std::string package = Build();
    // Climbing names, dot names, the empty name, a slash, an absolute path, and a 304-character
    // name above the usual 255-byte limit for one name.
    for (const std::string& bad : {std::string("../escape.ico"), std::string(".."), std::string("."), std::string(),
                                   std::string("sub/x.ico"), std::string("/tmp/abs.ico"),
                                   std::string(300, 'n') + ".ico"}) {
        SCOPED_TRACE(bad);
        // Each bad name takes the second icon's place, so a.ico is written and the copy stops
        // before c.ico.
        EditPackage(package, [&](TResources& r) {
            std::string info;
            for (const std::string& l : TestProject::InfoLinesForIcons({"a.ico", bad, "c.ico"})) info += l + "\r\n";
            SetRawData(r, "ICONPACKINFO", AnsiText(info));
        });
        OpenWithTexts(package);
        // The destination is two levels deep, so a name climbing one level would land in safe/,
        // which is checked below.
        const std::string dest = FProject.Path("safe/inner/");
        ForceDirectories(dest);
        EXPECT_TRUE(CopyThroughDialog(QString::fromStdString(dest)));
        EXPECT_EQ(ErrorBoxes().size(), 1);
        EXPECT_TRUE(FileExists(dest + "a.ico"));
        EXPECT_FALSE(FileExists(dest + "c.ico"));
        EXPECT_FALSE(FileExists(FProject.Path("safe/escape.ico")));
        EXPECT_FALSE(FileExists("/tmp/abs.ico"));
        // a.ico is removed, so the next round's existence check sees only its own write.
        DeleteFileIfExists(dest + "a.ico");
    }
}

TEST_F(ViewerCopyToTest, APackageWithoutIconsCopiesNothingAndCloses) {
    // With no icons there is nothing to write, so no question, error or opened folder follows, and
    // the dialog closes.
    FProject.WriteInfo(TestProject::InfoLinesForIcons({}));
    OpenWithTexts(Build());
    const std::string dest = Destination();
    EXPECT_FALSE(CopyThroughDialog(QString::fromStdString(dest)));
    EXPECT_TRUE(ErrorBoxes().isEmpty());
    EXPECT_TRUE(OpenedUrls().isEmpty());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(ViewerCopyToTest, OpeningSetsTheProgramFolderAndBrowsingAddsThePackageName) {
    OpenWithTexts(Build());
    QString atOpening;
    // Each pick gets the package name, Demo here, appended with exactly one delimiter, whether or
    // not the pick ends in one; "/" gives "/Demo/".
    QTimer::singleShot(0, [&] {
        atOpening = CopyTo().tnttxtFilePath->text();
        struct Case {
            QString picked, expected;
        } cases[] = {{"/d/Icons", "/d/Icons/Demo/"}, {"/", "/Demo/"}, {"/d/Icons/", "/d/Icons/Demo/"}};
        for (const Case& c : cases) {
            FSeams.PushFolder(c.picked);
            CopyTo().tntbtnBrowse->click();
            EXPECT_EQ(CopyTo().tnttxtFilePath->text(), c.expected);
        }
        FSeams.PushFolder(QString());  // cancelled: nothing changes
        CopyTo().tntbtnBrowse->click();
        EXPECT_EQ(CopyTo().tnttxtFilePath->text(), "/d/Icons/Demo/");
        CopyTo().reject();
    });
    Form().tntbtnCopyTo->click();
    EXPECT_EQ(atOpening, QString::fromStdString(GetProgramDir()) + "Demo/");
    const auto folders = FSeams.CallsOf(TSeamKind::ChooseFolder);
    ASSERT_FALSE(folders.empty());
    // The folder chooser's first argument is the dialog title.
    EXPECT_EQ(folders[0].Args.value(0), CopyTo().windowTitle());
}

// Whatever the package is named, the copy's folder is one component inside the folder the dialog
// shows, at opening (the program's folder) and after browsing.
TEST_F(ViewerCopyToTest, ThePackageNameIsOneFolderNameInsideTheFolderShown) {
    // In each row, every slash becomes an underscore, a name that is exactly .. gets one in front,
    // and 300 characters are cut to 255.
    struct Case {
        std::string packName;
        QString folder;
    } cases[] = {
        {"../../x", ".._.._x"}, {"/abs", "_abs"}, {"a/b", "a_b"}, {"..", "_.."},
        {std::string(300, 'n'), QString(255, 'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packName);
        std::vector<std::string> info = TestProject::InfoLinesForIcons({"a.ico", "b.ico", "c.ico"});
        // info[0] is the packname line, which is replaced while the icon lines stay.
        info[0] = "packname=" + c.packName;
        FProject.WriteInfo(info);
        OpenWithTexts(Build());
        // Each row picks its own folder, so the listing below sees only this row's result.
        const QString picked = QString::fromStdString(FProject.Path("picked-") + std::to_string(&c - cases));
        ForceDirectories(picked.toStdString());
        QString atOpening, browsed;
        QTimer::singleShot(0, [&] {
            atOpening = CopyTo().tnttxtFilePath->text();
            FSeams.PushFolder(picked);
            CopyTo().tntbtnBrowse->click();
            browsed = CopyTo().tnttxtFilePath->text();
            // The copy's folder does not exist yet, so Yes to the make question lets it be made.
            FSeams.PushMessageResult(mrYes);  // the folder is made
            CopyTo().tntbtnStart->click();
            if (CopyTo().isVisible()) CopyTo().reject();
        });
        Form().tntbtnCopyTo->click();
        EXPECT_EQ(atOpening, QString::fromStdString(GetProgramDir()) + c.folder + "/");
        EXPECT_EQ(browsed, picked + "/" + c.folder + "/");
        const std::string made = (picked + "/" + c.folder + "/").toStdString();
        EXPECT_EQ(ReadWholeFile(made + "c.ico"), PackageIconFile(2));
        std::vector<std::string> inPicked;
        for (const auto& entry : std::filesystem::directory_iterator(picked.toStdString()))
            inPicked.push_back(entry.path().filename());
        EXPECT_EQ(inPicked, std::vector<std::string>{c.folder.toStdString()});
    }
}

// A link planted in the destination under an icon's name is a file like any other: asked about,
// removed itself on Yes, kept on No, and never written through, whatever it points at.
TEST_F(ViewerCopyToTest, APlantedLinkIsReplacedOnlyOnYesAndNeverWrittenThrough) {
    OpenWithTexts(Build());
    const std::string outside = FProject.Path("outside/");
    ForceDirectories(outside);
    WriteWholeFile(outside + "kept.ico", kOld);
    // A missing file, an existing file, a path under a missing folder, and the folder itself, each
    // tried with Yes and with No.
    const std::string targets[] = {outside + "new.ico", outside + "kept.ico", outside + "missing/new.ico", outside};
    int round = 0;
    for (const std::string& target : targets) {
        for (TMessageResult answer : {mrYes, mrNo}) {
            SCOPED_TRACE(target + (answer == mrYes ? " yes" : " no"));
            // round numbers the eight destinations, one for each target and answer.
            const std::string dest = FProject.Path("dest" + std::to_string(round++) + "/");
            ForceDirectories(dest);
            // symlink makes a.ico a link without touching its target, which may not exist.
            ASSERT_EQ(::symlink(target.c_str(), (dest + "a.ico").c_str()), 0);
            FSeams.ClearCalls();
            FSeams.PushMessageResult(answer);
            EXPECT_FALSE(CopyThroughDialog(QString::fromStdString(dest)));
            ASSERT_EQ(Questions().size(), 1u);
            EXPECT_EQ(Questions()[0].Args.value(0), "replace a.ico?");
            struct stat st {};
            // lstat examines the link itself without following it, so S_ISREG after Yes proves the
            // link was removed and a regular file written in its place.
            ASSERT_EQ(::lstat((dest + "a.ico").c_str(), &st), 0);
            if (answer == mrYes) {
                EXPECT_TRUE(S_ISREG(st.st_mode));
                EXPECT_EQ(ReadWholeFile(dest + "a.ico"), PackageIconFile(0));
            } else {
                EXPECT_TRUE(S_ISLNK(st.st_mode));
                EXPECT_EQ(std::filesystem::read_symlink(dest + "a.ico"), target);
            }
            EXPECT_EQ(ReadWholeFile(dest + "c.ico"), PackageIconFile(2));
            std::vector<std::string> inOutside;
            // Only kept.ico may remain under outside; anything written through a link would appear
            // in this recursive listing.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(outside))
                inOutside.push_back(entry.path().filename());
            EXPECT_EQ(inOutside, std::vector<std::string>{"kept.ico"});
            EXPECT_EQ(ReadWholeFile(outside + "kept.ico"), kOld);
        }
    }
}

// Paths are file-system names; the code page is for the package's texts. An existing folder
// whose name the code page cannot hold, or holds as other bytes, is found as it is, and an icon
// name in the code page becomes the same name on the file system.
TEST_F(ViewerCopyToTest, TypedPathsAndIconNamesAreFileSystemNamesWhateverTheCodePage) {
    struct Case {
        const char* codePage;
        std::string iconName;  // in the code page
        std::string fileName;  // as it is written
    } cases[] = {
        {"ISO-8859-1", "caf\xE9.ico", "caf\xC3\xA9.ico"},
        {"CP1252", "caf\xE9\x80.ico", "caf\xC3\xA9\xE2\x82\xAC.ico"},
        {"CP932", "\x83\x41\x95\x5C.ico", "\xE3\x82\xA2\xE8\xA1\xA8.ico"},
    };
    const std::string package = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        // The code page is set for the life of scope, one row at a time.
        CodePageScope scope(c.codePage);
        EditPackage(package, [&](TResources& r) {
            std::string info;
            for (const std::string& l : TestProject::InfoLinesForIcons({"a.ico", c.iconName, "c.ico"}))
                info += l + "\r\n";
            SetRawData(r, "ICONPACKINFO", AnsiText(info));
        });
        OpenWithTexts(package);
        const std::string parent = FProject.Path(std::string("cp-") + c.codePage + "/");
        const std::string existing = parent + "Gr\xC3\xB6\xC3\x9F" "e \xE3\x82\xA2";  // "Größe ア"
        ForceDirectories(existing);
        // The path is typed as its UTF-8 bytes, the way the file system names the folder.
        EXPECT_FALSE(CopyThroughDialog(QString::fromUtf8(existing.c_str())));
        // No question means the typed path found the existing folder; converting it through the
        // code page would have produced other bytes and a make question.
        EXPECT_TRUE(Questions().empty()) << "the existing folder was taken for a missing one";
        EXPECT_EQ(ReadWholeFile(existing + "/" + c.fileName), PackageIconFile(1));
        EXPECT_EQ(ReadWholeFile(existing + "/c.ico"), PackageIconFile(2));
        EXPECT_EQ(OpenedUrls().value(0), QUrl::fromLocalFile(QString::fromUtf8((existing + "/").c_str())).toString());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(parent), std::filesystem::directory_iterator()), 1)
            << "a twin folder was made";
    }
}

// One group listing one large image 65,535 times: the icon file would be 633 MB. It is refused
// as a file that cannot be written, before its bytes are made.
TEST_F(ViewerCopyToTest, AnIconFileOverTheBoundIsRefusedBeforeItIsMade) {
    const std::string package = Build();
    EditPackage(package, [](TResources& r) { RepeatLargestImage(r, 0, 65535); });
    OpenWithTexts(package);
    const std::string dest = Destination();
    // ru_maxrss is in kilobytes on Linux, so 64L * 1024 allows under 64 MiB of peak growth, far
    // below the file's size, which shows its bytes were never built.
    rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    EXPECT_TRUE(CopyThroughDialog(QString::fromStdString(dest)));
    rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64L * 1024) << "kilobytes more at the peak";
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes()[0].contains(QString::fromStdString(dest + "a.ico"))) << ErrorBoxes()[0].toStdString();
    EXPECT_TRUE(ErrorBoxes()[0].contains("256 MiB")) << ErrorBoxes()[0].toStdString();
    // Links count here too, so nothing of any kind may be left at that name.
    EXPECT_FALSE(FileOrLinkExists(dest + "a.ico"));
    EXPECT_TRUE(OpenedUrls().isEmpty());
}

// Runs a tool; its standard output, or a failure naming the tool and its error output.
QString RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // A non-zero exit also counts as failure. ADD_FAILURE marks the test failed but lets it go on
    // with an empty string, so later checks fail rather than crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

TEST_F(ViewerCopyToTest, IconsMadeByOtherToolsComeOutAsTheContainerWritesThemAndTheToolsReadThem) {
    const QString work = QString::fromStdString(FProject.Path(""));
    // ImageMagick's convert makes PNGs of 16, 32 and 48 pixels; the last gets 50% alpha.
    RunTool("convert", {"-size", "16x16", "xc:red", work + "red16.png"});
    RunTool("convert", {"-size", "32x32", "gradient:blue-yellow", work + "grad32.png"});
    RunTool("convert", {"-size", "48x48", "xc:green", "-alpha", "set", "-channel", "A", "-evaluate", "set", "50%",
                        work + "half48.png"});
    // One icon by icotool with two images, one by ImageMagick itself.
    RunTool("icotool", {"-c", "-o", work + "icon/a.ico", work + "red16.png", work + "grad32.png"});
    RunTool("convert", {work + "half48.png", work + "red16.png", work + "icon/b.ico"});
    FProject.WriteInfo(TestProject::InfoLinesForIcons({"a.ico", "b.ico"}));
    OpenWithTexts(Build());
    ASSERT_EQ(Form().PackIconCount(), 2);
    const std::string dest = Destination();
    EXPECT_FALSE(CopyThroughDialog(QString::fromStdString(dest)));
    for (int i = 0; i < 2; ++i) {
        const std::string file = dest + (i == 0 ? "a.ico" : "b.ico");
        // Each copy equals the package's stored icon file byte for byte, and icotool lists one
        // --icon line per image, two per file.
        EXPECT_EQ(ReadWholeFile(file), PackageIconFile(i)) << file;
        const QString listing = RunTool("icotool", {"-l", QString::fromStdString(file)});
        EXPECT_EQ(listing.count("--icon"), 2) << listing.toStdString();
    }
    // a.ico holds the 32-pixel gradient and b.ico the 48-pixel half-transparent image, so each
    // listing shows that width.
    EXPECT_TRUE(RunTool("icotool", {"-l", QString::fromStdString(dest + "a.ico")}).contains("--width=32"));
    EXPECT_TRUE(RunTool("icotool", {"-l", QString::fromStdString(dest + "b.ico")}).contains("--width=48"));
}

}  // namespace
}  // namespace qv::test
