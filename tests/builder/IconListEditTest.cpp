// Editing the icon list: adding through the dialog, deleting, moving rows up and down, the
// focus-bound delete command, renaming in place, and the fields around the list.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include "builder/TIconRow.h"
#include "builder/TPackageInfoPage.h"
#include "platform/os/FileIO.h"
#include "platform/qt/QtText.h"
#include "tests/builder/BuilderWindowFixture.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Action;
using test::Find;

// The colours of rows A, B, C and D in turn; WindowWithRows indexes this by row number, so it can
// make at most four rows.
constexpr uint32_t kColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

// Makes windows whose rows can be told apart by caption letter, image count and colour, and keeps
// their icon files in FFiles.
class IconListTest : public BuilderWindowTest {
protected:
    // Rows A.ico, B.ico ... with 1, 2 ... images of one colour each, not marked modified.
    std::unique_ptr<TfrmBuilderMain> WindowWithRows(int count) {
        auto w = MakeWindow();
        for (int i = 0; i < count; ++i) {
            // Row i gets i+1 images, each 16 pixels at 32 bits in kColours[i]: row C has three
            // blue images.
            std::vector<std::tuple<int, int, uint32_t>> images(size_t(i + 1), {16, 32, kColours[i]});
            const std::string file = WriteIcon(std::string(1, char('A' + i)) + ".ico", images);
            // The file is added directly, not through the open dialog, so no dialog answer has to
            // be queued.
            w->AddIconFile(file);
            FFiles.push_back(file);
        }
        return w;
    }
    static QTreeWidget& List(TfrmBuilderMain& w) { return *Find<QTreeWidget>(w, "lvIcon"); }
    // One letter per row, the first character of its caption, read top to bottom, e.g. "BADC".
    static std::string Order(TfrmBuilderMain& w) {
        std::string order;
        for (int i = 0; i < List(w).topLevelItemCount(); ++i) order += List(w).topLevelItem(i)->text(0).at(0).toLatin1();
        return order;
    }
    // Letters come in list order, not in the order the rows were selected.
    static std::string Selection(TfrmBuilderMain& w) {
        std::string selected;
        for (int i = 0; i < List(w).topLevelItemCount(); ++i)
            if (List(w).topLevelItem(i)->isSelected()) selected += List(w).topLevelItem(i)->text(0).at(0).toLatin1();
        return selected;
    }
    // Every row whose caption starts with one of the letters is selected, so two rows both made
    // from A.ico are selected together.
    static void Select(TfrmBuilderMain& w, const std::string& letters) {
        List(w).clearSelection();
        for (int i = 0; i < List(w).topLevelItemCount(); ++i)
            if (letters.find(List(w).topLevelItem(i)->text(0).at(0).toLatin1()) != std::string::npos)
                List(w).topLevelItem(i)->setSelected(true);
    }
    // The key clicks in the tests below need the window active, so that shortcuts and focus behave
    // as they do for a user.
    void Activate(TfrmBuilderMain& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // Paths in creation order, so FFiles[i] is the file of letter 'A'+i; WindowWithRows appends,
    // so callers that make several windows clear it first.
    std::vector<std::string> FFiles;
};

// Moves says whether the order changes and so whether the project must end up marked modified.
struct TMoveCase {
    const char* Command;
    int Rows;
    const char* Selected;
    const char* Order;  // afterwards
    bool Moves;
};

TEST_F(IconListTest, UpAndDownMoveSelectedRowsAndBlocksWithEverythingTheyHold) {
    // Up with B and D selected in ABCD swaps each with the row above, giving BADC; Down with the
    // block AB moves it below C, giving CABD. When a selected row already sits at the edge it
    // moves towards, nothing moves: in ABC, Up with A and C keeps ABC, although C alone could
    // rise.
    const TMoveCase cases[] = {
        {"actUpSelectedIcon", 4, "BD", "BADC", true},
        {"actDownSelectedIcon", 4, "AB", "CABD", true},
        {"actUpSelectedIcon", 4, "BC", "BCAD", true},
        {"actDownSelectedIcon", 4, "AC", "BADC", true},
        {"actUpSelectedIcon", 3, "AC", "ABC", false},
        {"actDownSelectedIcon", 4, "BD", "ABCD", false},
        {"actUpSelectedIcon", 4, "", "ABCD", false},
        {"actDownSelectedIcon", 4, "", "ABCD", false},
    };
    // Each case gets a fresh window; FFiles is cleared because WindowWithRows appends to it.
    for (const TMoveCase& c : cases) {
        SCOPED_TRACE(std::string(c.Command) + " with " + c.Selected + " selected");
        FFiles.clear();
        auto w = WindowWithRows(c.Rows);
        Select(*w, c.Selected);
        Action(*w, c.Command)->trigger();
        EXPECT_EQ(Order(*w), c.Order);
        EXPECT_EQ(Selection(*w), c.Selected) << "the moved rows stay selected";
        EXPECT_EQ(w->Project().Modified(), c.Moves);
        // A moved row must carry its own icon along: the letter of its caption gives the image
        // count shown in column 1, the count of the icon it holds, and the colour of its
        // thumbnail.
        for (int i = 0; i < List(*w).topLevelItemCount(); ++i) {
            // Row X was made with image count and colour of its letter.
            TIconRow* row = TIconRow::At(List(*w), i);
            const int letter = row->Caption().at(0).toLatin1() - 'A';
            EXPECT_EQ(row->text(1), QString::number(letter + 1));
            EXPECT_EQ(row->Icon().Count(), letter + 1);
            // The mask drops the alpha byte of the ARGB pixel, leaving 0xRRGGBB to compare with
            // kColours.
            EXPECT_EQ(row->Thumbnail().pixel(5, 5) & 0xFFFFFF, kColours[letter]);
        }
    }
}

TEST_F(IconListTest, MovedRowsAreSavedWithTheirOwnContent) {
    auto w = WindowWithRows(4);
    Select(*w, "BD");
    Action(*w, "actUpSelectedIcon")->trigger();
    const std::string project = Work() + "saved/moved.ipp";
    ASSERT_TRUE(ForceDirectories(Work() + "saved"));
    w->SaveProject(project, false);
    // Each icon is copied under its caption into saved/icon with its bytes unchanged, whatever its
    // place in the list.
    for (int i = 0; i < 4; ++i) {
        const std::string name = std::string(1, char('A' + i)) + ".ico";
        EXPECT_EQ(ReadWholeFile(Work() + "saved/icon/" + name), ReadWholeFile(FFiles[size_t(i)])) << name;
    }
    // Only the last four lines of the package information are compared; after Up with BD they name
    // the icons in the new order B, A, D, C.
    const std::vector<std::string> info = Lines(Work() + "saved/moved_iconpackinfo.txt");
    const std::vector<std::string> names(info.end() - 4, info.end());
    EXPECT_EQ(names, (std::vector<std::string>{"iconname0=B.ico", "iconname1=A.ico", "iconname2=D.ico", "iconname3=C.ico"}));
}

TEST_F(IconListTest, DeleteSelectedAndDeleteAllChangeOnlyWhatIsThere) {
    auto w = WindowWithRows(4);
    // Called with nothing selected: neither the rows nor the modified mark may change.
    w->actDeleteSelectedIconExecute();
    EXPECT_EQ(Order(*w), "ABCD");
    EXPECT_FALSE(w->Project().Modified()) << "nothing selected, nothing deleted";
    Select(*w, "AC");
    w->actDeleteSelectedIconExecute();
    EXPECT_EQ(Order(*w), "BD");
    EXPECT_TRUE(w->Project().Modified());
    // The mark is cleared so that the next check sees only what Delete All does.
    w->SetSaved();
    Action(*w, "actDeleteAllIcon")->trigger();
    EXPECT_EQ(List(*w).topLevelItemCount(), 0);
    EXPECT_TRUE(w->Project().Modified());
    w->SetSaved();
    // Delete All on an empty list must leave the project unmodified.
    Action(*w, "actDeleteAllIcon")->trigger();
    EXPECT_FALSE(w->Project().Modified()) << "an empty list stays as it is";
}

TEST_F(IconListTest, DelWorksOnTheListOnlyAndShiftDelEverywhere) {
    auto w = WindowWithRows(3);
    // Without an active window the key clicks would not go through the window's shortcuts.
    Activate(*w);
    QLineEdit* title = Find<QLineEdit>(*w, "txtPackageTitle");
    Select(*w, "B");
    title->setFocus();
    title->setText(QStringLiteral("abc"));
    title->setCursorPosition(0);
    // A plain Del in a text field deletes the character at the cursor, turning "abc" into "bc",
    // and leaves the selected row B in place.
    QTest::keyClick(title, Qt::Key_Delete);
    EXPECT_EQ(title->text(), QStringLiteral("bc")) << "Del reaches the text field";
    EXPECT_EQ(Order(*w), "ABC");

    List(*w).setFocus();
    // With the list focused, the same key deletes the selected row B.
    QTest::keyClick(&List(*w), Qt::Key_Delete);
    EXPECT_EQ(Order(*w), "AC");

    title->setFocus();
    // Shift+Del empties the whole list from any focus and leaves the text field's text alone.
    QTest::keyClick(title, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(List(*w).topLevelItemCount(), 0);
    EXPECT_EQ(title->text(), QStringLiteral("bc"));
    // The Del of the number pad counts the same.
    w->AddIconFile(FFiles[0]);
    QTest::keyClick(title, Qt::Key_Delete, Qt::ShiftModifier | Qt::KeypadModifier);
    EXPECT_EQ(List(*w).topLevelItemCount(), 0);
}

// The in-place editor of a row's column while it is open.
QLineEdit* CaptionEditor(QTreeWidget& list, QTreeWidgetItem* row, int column = 0) {
    // Null when no editor is open in that cell.
    return qobject_cast<QLineEdit*>(list.itemWidget(row, column));
}

TEST_F(IconListTest, ARenameIsTakenAsTypedAndDelStaysInTheEditor) {
    auto w = WindowWithRows(2);
    Activate(*w);
    QTreeWidgetItem* row = List(*w).topLevelItem(0);
    List(*w).setCurrentItem(row);
    List(*w).setFocus();
    List(*w).editItem(row, 0);
    QLineEdit* editor = CaptionEditor(List(*w), row);
    ASSERT_NE(editor, nullptr);
    // While the editor is open, the delete command is off, so Del edits the caption text.
    EXPECT_FALSE(Action(*w, "actDeleteSelectedIcon")->isEnabled()) << "the editor is a text field";
    editor->setText(QStringLiteral("renamed.png"));
    editor->setCursorPosition(0);
    // Del at position 0 removes the "r", and neither the rows nor the modified mark change.
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(List(*w).topLevelItemCount(), 2);
    EXPECT_FALSE(w->Project().Modified());
    // Return commits the text exactly as typed, "enamed.png", extension and all.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return CaptionEditor(List(*w), row) == nullptr; }));
    EXPECT_EQ(row->text(0), QStringLiteral("enamed.png"));
    EXPECT_TRUE(w->Project().Modified());

    ASSERT_TRUE(ForceDirectories(Work() + "saved"));
    // The save copies A's file under the new caption, saved/icon/enamed.png.
    w->SaveProject(Work() + "saved/renamed.ipp", false);
    EXPECT_EQ(ReadWholeFile(Work() + "saved/icon/enamed.png"), ReadWholeFile(FFiles[0]));

    // Esc gives the edit up: nothing changes.
    List(*w).editItem(row, 0);
    editor = CaptionEditor(List(*w), row);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("other"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return CaptionEditor(List(*w), row) == nullptr; }));
    EXPECT_EQ(CaptionEditor(List(*w), row), nullptr);
    EXPECT_EQ(row->text(0), QStringLiteral("enamed.png"));
    // Unmodified, because the save above cleared the mark and Esc commits nothing.
    EXPECT_FALSE(w->Project().Modified());

    // Shift+Del while a caption is being edited takes the rows and the editor away.
    List(*w).editItem(row, 0);
    editor = CaptionEditor(List(*w), row);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Delete, Qt::ShiftModifier);
    // Runs the pending deferred deletions, so that an editor already scheduled for deletion is
    // gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(List(*w).topLevelItemCount(), 0);
    EXPECT_TRUE(w->Project().Modified());
    EXPECT_EQ(List(*w).viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly), nullptr) << "no editor left";
}

TEST_F(IconListTest, ClickingASelectedRowAgainRenamesItButNotItsImageCount) {
    auto w = WindowWithRows(2);
    Activate(*w);
    QTreeWidget& list = List(*w);
    QTreeWidgetItem* row = list.topLevelItem(1);
    const QRect caption = list.visualItemRect(row);
    // A point 20 pixels into column 0, at the row's vertical middle, on the caption.
    const QPoint onName(list.columnViewportPosition(0) + 20, caption.center().y());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, onName);
    // Waiting past the double-click interval keeps the second click from counting as a double
    // click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(CaptionEditor(list, row), nullptr) << "the first click only selects";
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, onName);
    // The edit starts some time after the second click, so the test polls for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return CaptionEditor(list, row) != nullptr; }, 2000));

    QTest::keyClick(CaptionEditor(list, row), Qt::Key_Escape);
    // Row B holds two images; asking to edit column 1 opens no editor and leaves "2" as it is.
    list.editItem(row, 1);
    EXPECT_EQ(CaptionEditor(list, row, 1), nullptr) << "the image count is not edited";
    EXPECT_EQ(row->text(1), QStringLiteral("2"));
}

TEST_F(IconListTest, TheDialogAddsEveryChosenFileFromTheStoredFolder) {
    ASSERT_TRUE(ForceDirectories(ProgramDir() + "user"));
    // The stored IconInitDir must become the folder the open dialog starts in, checked in Args[1]
    // below.
    WriteText(SettingsFile(), "[System]\r\nIconInitDir=" + Work() + "\r\n");
    auto w = WindowWithRows(1);
    // One answer is queued for the fake dialog: A's file again plus a new second.ico. Duplicates
    // are added as well, giving rows A, A, s.
    FSeams.PushOpenFiles({PathToQ(FFiles[0]), PathToQ(WriteIcon("second.ico", {{32, 32, 0x123456}}))});
    Action(*w, "actOpenIcon")->trigger();
    EXPECT_EQ(Order(*w), "AAs");
    EXPECT_TRUE(w->Project().Modified());
    const std::vector<TSeamCall> dialogs = Calls(TSeamKind::OpenFiles);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Args[1], PathToQ(Work()));
    // The filter is passed in "caption|pattern" form, with the Japanese caption.
    EXPECT_EQ(dialogs[0].Args[3], QString::fromUtf8("アイコンファイル(*.ico)|*.ico"));

    // Cancelled: nothing.
    w->SetSaved();
    // No answer is queued this time, so the dialog is taken as cancelled: no rows are added and
    // the mark stays clear.
    Action(*w, "actOpenIcon")->trigger();
    EXPECT_EQ(Order(*w), "AAs");
    EXPECT_FALSE(w->Project().Modified());
}

TEST_F(IconListTest, UnreadableFilesAreReportedTogetherAndEveryOtherFileIsAdded) {
    enum class TWay { Dialog, ListDrop, WindowDrop };
    struct TCase {
        const char* Files;   // A readable, b damaged, m missing, t truncated
        const char* Order;   // the rows added after the row A that is already there
        const char* Report;  // the error box's lines after the first, "" for no box
    };
    // For "bmAt", only A is added, and a single box lists b, m and t in the order given. With only
    // good files there is no box at all.
    const TCase cases[] = {
        {"AbA", "AA", "b.ico"},
        {"bmAt", "A", "b.ico\nm.ico\nt.ico"},
        {"bm", "", "b.ico\nm.ico"},
        {"AA", "AA", ""},
    };
    for (TWay way : {TWay::Dialog, TWay::ListDrop, TWay::WindowDrop}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Files) + " way " + std::to_string(int(way)));
            FFiles.clear();
            auto w = WindowWithRows(1);
            WriteText(Work() + "b.ico", "not an icon");
            const Bytes whole = ReadWholeFile(FFiles[0]);
            // t.ico is only the first 40 bytes of A's file.
            WriteWholeFile(Work() + "t.ico", Bytes(whole.begin(), whole.begin() + 40));
            std::vector<std::string> paths;
            for (const char* f = c.Files; *f; ++f) paths.push_back(Work() + *f + ".ico");
            // The fake keeps calls from earlier cases, so only boxes after this count belong to
            // this case.
            const size_t boxes = Calls(TSeamKind::ErrorBox).size();

            if (way == TWay::Dialog) {
                QStringList chosen;
                for (const std::string& path : paths) chosen << PathToQ(path);
                FSeams.PushOpenFiles(chosen);
                Action(*w, "actOpenIcon")->trigger();
            } else {
                // A drop is tried both on the list's viewport and on the main window.
                DropFiles(way == TWay::ListDrop ? List(*w).viewport() : static_cast<QWidget*>(w.get()), paths);
            }

            EXPECT_EQ(Order(*w), "A" + std::string(c.Order));
            for (int i = 0; i < List(*w).topLevelItemCount(); ++i)
                EXPECT_EQ(TIconRow::At(List(*w), i)->Icon().Count(), 1) << "row " << i;
            // Modified only when at least one row was added, i.e. c.Order is not empty.
            EXPECT_EQ(w->Project().Modified(), *c.Order != 0) << "marked modified when a row was added";
            const std::vector<TSeamCall> reports = Calls(TSeamKind::ErrorBox);
            if (*c.Report == 0) {
                EXPECT_EQ(reports.size(), boxes);
                continue;
            }
            ASSERT_EQ(reports.size(), boxes + 1) << "one box for all";
            // The box starts with the load error text, then lists the bare file names, one per
            // line.
            EXPECT_EQ(reports.back().Args[0],
                      QString::fromUtf8("アイコンの読み込みに失敗\n") + QString::fromUtf8(c.Report));
        }
    }
}

TEST_F(IconListTest, AReportOfManyFilesNamesTheFirstTwentyAndCountsTheRest) {
    auto w = MakeWindow();
    std::vector<std::string> paths;
    for (int i = 0; i < 25; ++i) paths.push_back(Work() + "missing" + std::to_string(i) + ".ico");
    // Twenty-five missing files give 22 lines: the heading, the first 20 names and one line
    // counting the other 5 (25 − 20).
    w->Project().AddIconFiles(paths);
    const std::vector<TSeamCall> reports = Calls(TSeamKind::ErrorBox);
    ASSERT_EQ(reports.size(), 1u);
    const QStringList lines = reports[0].Args[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[1], QStringLiteral("missing0.ico"));
    EXPECT_EQ(lines[20], QStringLiteral("missing19.ico"));
    EXPECT_EQ(lines[21], QString::fromUtf8("ほか 5 個のファイル"));
    EXPECT_FALSE(w->Project().Modified());
}

TEST_F(IconListTest, DropsOnTheListTakeLowerCaseIcoFilesOnly) {
    auto w = WindowWithRows(1);
    // Neither the upper-case PICTURE.ICO nor the text file is taken, so the extension check is
    // case-sensitive.
    DropFiles(List(*w).viewport(), {WriteIcon("PICTURE.ICO", {{16, 32, 0xFF0000}}), Work() + "notes.txt"});
    EXPECT_EQ(Order(*w), "A");
    EXPECT_FALSE(w->Project().Modified());
    // A lower-case .ico file dropped on the list is added, and the project is marked modified.
    DropFiles(List(*w).viewport(), {FFiles[0]});
    EXPECT_EQ(Order(*w), "AA");
    EXPECT_TRUE(w->Project().Modified());
}

TEST_F(IconListTest, TheFieldsAroundTheListMarkTheProjectModified) {
    auto w = MakeWindow();
    TPackageInfoPage& page = *Find<TPackageInfoPage>(*w, "tbsPackageInfo");
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"txtIconDir", [&] { page.txtIconDir->setText(QStringLiteral("pictures/")); }},
        {"cboColorDepth", [&] { page.cboColorDepth->setCurrentIndex(0); }},
        {"cboIconSize", [&] { page.cboIconSize->setCurrentIndex(7); }},
        {"cboBannerURL", [&] { page.cboBannerURL->setEditText(QStringLiteral("http://example.org/")); }},
    };
    for (const auto& [name, edit] : edits) {
        // The mark is cleared before each edit so that each field's own change is what sets it.
        w->SetSaved();
        edit();
        EXPECT_TRUE(w->Project().Modified()) << name;
    }
    // Both boxes only offer their list of choices; no free text can be typed into them.
    EXPECT_FALSE(page.cboColorDepth->isEditable());
    EXPECT_FALSE(page.cboIconSize->isEditable());
}

}  // namespace
}  // namespace qv
