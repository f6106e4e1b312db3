// Editing the languages: the page and the project's texts kept in step while the shown language
// changes, and the language list dialog with its own copy of the languages, its template list and
// the take-over into the project.
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QUrl>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QScrollArea>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "builder/TLanguagePage.h"
#include "builder/TfrmEditLanguageList.h"
#include "builder/core/LanguageTemplates.h"
#include "common/ui/TModalDialogDriver.h"
#include "platform/os/FileIO.h"
#include "platform/text/TIniFile.h"
#include "platform/text/TUnicodeStringList.h"
#include "platform/qt/QtText.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/support/TestProject.h"

namespace qv {
namespace {

using test::Find;
using test::StatusText;

using test::TestProject;

// Turns a UTF-8 literal into a QString, so that names and captions in Japanese and Korean can be
// written directly.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Reads a template with the same loader the dialog uses, so expectations compare decoded text.
std::u16string TemplateText(const std::string& path) {
    TUnicodeStringList list;
    list.LoadFromFile(path);
    return list.Text();
}

// Drives the language page and the language list dialog of one window, with a project in a work
// folder.
class LanguageListTest : public test::BuilderWindowTest {
protected:
    // Returns the selector's entries in the order they are shown.
    QStringList Selector(TfrmBuilderMain& w) const {
        QStringList names;
        QComboBox* selector = Find<QComboBox>(w, "tntcboLanguage");
        for (int i = 0; i < selector->count(); ++i) names << selector->itemText(i);
        return names;
    }
    // The dialog of a shown window, holding the languages A, B and C with texts "sysA", "readA"...
    TfrmEditLanguageList& DialogWithABC(TfrmBuilderMain& w) const {
        // SetLanguages replaces the dialog's whole list. The loops below reuse one dialog and rely
        // on each call leaving it unchanged.
        TfrmEditLanguageList& d = w.EditLanguageList();
        d.SetLanguages({"A", "B", "C"}, {u"sysA", u"sysB", u"sysC"}, {u"readA", u"readB", u"readC"});
        return d;
    }
    // ClearAndSelect leaves exactly this row selected and makes it current.
    static void Select(TfrmEditLanguageList& d, int row) {
        d.tntlstLangList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    static void Add(TfrmEditLanguageList& d, const QString& name, const QString& templateName) {
        d.tnttxtLangName->setText(name);
        d.tntcboTemplate->setEditText(templateName);
        d.tntbtnAddLang->click();
    }
    // The window's edit button opens the dialog; act runs inside it, then the close button ends it.
    static void EditLanguages(TfrmBuilderMain& w, const std::function<void(TfrmEditLanguageList&)>& act) {
        // The driver is set up before the click, because the dialog opens modally. act and the
        // close both run while it is open.
        const auto outcome = TModalDialogDriver::PressButton(
            QStringLiteral("tntbtnClose"), [&act](QWidget& window) { act(static_cast<TfrmEditLanguageList&>(window)); });
        Find<QPushButton>(*Find<TLanguagePage>(w, "tbsLanguage"), "tntbtnAddLang")->click();
        EXPECT_TRUE(outcome->Seen);
    }
    // A user's key press on the language selector (which also gives it the focus first).
    static void KeyOnSelector(TfrmBuilderMain& w, Qt::Key key) {
        QComboBox* selector = Find<QComboBox>(w, "tntcboLanguage");
        selector->setFocus();
        QTest::keyClick(selector, key);
    }
    // Writes the two-language default project and returns its path. A window opened from it starts
    // unmodified.
    std::string SavedTwoLanguageProject() {
        FProject.WriteDefault();
        return FProject.ProjectPath();
    }

    // Each test gets its own project folder.
    TestProject FProject;
};

// --- the page and the data

TEST_F(LanguageListTest, TypingInBThenPickingCKeepsTheTypingInBAndShowsC) {
    // Tab 1 is the language page. A key press moves the selector one entry, storing the page it
    // leaves.
    auto w = MakeWindow();
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    // The language page must be the shown tab before the selector is worked with the keyboard.
    Find<QTabWidget>(*w, "pgcMain")->setCurrentIndex(1);
    // One Down moves from 日本語 to English.
    KeyOnSelector(*w, Qt::Key_Down);  // English
    ASSERT_EQ(page.tntcboLanguage->currentIndex(), 1);
    // Clears the modified state, so what follows shows that typing on the page marks the project.
    w->SetSaved();
    // Field 2 holds the buttoncopyto value.
    page.TextField(2)->setText(QStringLiteral("Copy them"));  // buttoncopyto
    page.tnttxtReadme->setPlainText(QStringLiteral("typed"));
    // Leaving English stores its page into the project before the Korean texts are shown.
    KeyOnSelector(*w, Qt::Key_Down);  // 한국어
    EXPECT_EQ(page.tntcboLanguage->currentIndex(), 2);
    // The project's English text now holds both the typed button caption and the typed read-me.
    TUnicodeStringList english;
    english.SetText(w->Project().SysTexts()[1]);
    EXPECT_EQ(english.Values(u"buttoncopyto"), u"Copy them");
    EXPECT_EQ(w->Project().ReadmeTexts()[1], u"typed");
    TUnicodeStringList korean;
    korean.SetText(w->Project().SysTexts()[2]);
    // The page now shows the Korean template's value for the same key.
    EXPECT_EQ(page.TextField(2)->text().toStdU16String(), korean.Values(u"buttoncopyto"));
    EXPECT_EQ(page.tnttxtReadme->toPlainText(), U("나의 아이콘을 이용 받아 감사 드리겠습니다."));
    // Storing the typed texts marks the project: the title gets a "* " prefix and the status bar
    // shows the not-saved message.
    EXPECT_TRUE(w->Project().Modified());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("* ")));
    EXPECT_EQ(StatusText(*w), U("このプロジェクトは保存されていません。"));
}

// Moving between languages without typing must not mark the project, change the title or the icon
// text, or rewrite the status bar.
TEST_F(LanguageListTest, OnlySwitchingLanguagesOfAnOpenedProjectLeavesTitleAndStatus) {
    auto w = MakeWindow({SavedTwoLanguageProject()});
    Find<QTabWidget>(*w, "pgcMain")->setCurrentIndex(1);
    // The status is set by hand here, so any rewrite by the window would show.
    Find<QLabel>(*w, "stbMainText")->setText(QStringLiteral("status before"));
    const QString title = w->windowTitle(), appTitle = w->windowIconText();
    ASSERT_FALSE(title.startsWith(QStringLiteral("*")));
    // Down, Up, Down ends on English, index 1.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
        KeyOnSelector(*w, key);
        EXPECT_FALSE(w->Project().Modified());
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(w->windowIconText(), appTitle);
        EXPECT_EQ(StatusText(*w), QStringLiteral("status before"));
    }
    EXPECT_EQ(Find<QComboBox>(*w, "tntcboLanguage")->currentIndex(), 1);
    EXPECT_EQ(Find<QPlainTextEdit>(*w, "tnttxtReadme")->toPlainText(), QStringLiteral("Please read.\n"));
    // The page of the language shown last goes back into the data at the next touch, unchanged in
    // what the page holds.
    EXPECT_TRUE(w->Project().LangPageEdited());
    // Touching the selector stores the page and clears the edited flag. The stored English text is
    // what the page showed, unchanged.
    w->tntcboLanguageEnter();
    EXPECT_FALSE(w->Project().LangPageEdited());
    EXPECT_EQ(w->Project().SysTexts()[1], u"fontname=Noto Sans\r\nfontsize=9\r\nbuttonYes=Yes\r\n");
}

// The selector cannot be typed into. What is typed on the page reaches the project only when the
// selector is touched.
TEST_F(LanguageListTest, TheSelectorTakesNoTypingAndOnlyATouchStoresThePage) {
    auto w = MakeWindow();
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    EXPECT_FALSE(page.tntcboLanguage->isEditable());
    const std::u16string before = w->Project().SysTexts()[0];
    // Field 0 is changed but not stored yet.
    page.TextField(0)->setText(QStringLiteral("dropped"));
    EXPECT_EQ(w->Project().SysTexts()[0], before) << "typing alone does not reach the data";
    // A mouse press opens the selector's list, and that touch stores the page.
    QTest::mousePress(page.tntcboLanguage, Qt::LeftButton);  // the list opens
    EXPECT_NE(w->Project().SysTexts()[0], before);
    // After the page is stored, it no longer counts as edited.
    EXPECT_FALSE(w->Project().LangPageEdited());
    // Closes the list that the press opened.
    page.tntcboLanguage->hidePopup();
}

// QLineEdit limits text to 32767 characters by default. Values of 100000 characters show that the
// page's fields take and return the whole text.
TEST_F(LanguageListTest, LongTextsComeBackWholeFromThePage) {
    auto w = MakeWindow();
    const std::u16string longText(100000, u'w');
    std::u16string sys = u"fontname=" + longText + u"\r\nfontsize=9\r\n";
    for (const char* key : {"labeldragdrop", "titleerror"})
        sys += QString::fromLatin1(key).toStdU16String() + u"=" + longText + u"\r\n";
    Find<TLanguagePage>(*w, "tbsLanguage")->SetTexts(sys, u"");
    EXPECT_EQ(Find<TLanguagePage>(*w, "tbsLanguage")->SysText(), sys);
}

// The font dialog opens preset to the page's font name and size. A cancelled dialog leaves both
// fields as they were.
TEST_F(LanguageListTest, TheFontDialogIsPresetAndItsAnswerTaken) {
    auto w = MakeWindow();
    TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
    page.tnttxtFontName->setText(QStringLiteral("Noto Serif"));
    page.wseFontSize->setValue(12);
    // Queues a cancelled answer for the next font dialog.
    FSeams.PushFontCancelled();
    page.tntbtnRefFontName->click();
    EXPECT_EQ(page.tnttxtFontName->text(), QStringLiteral("Noto Serif"));
    EXPECT_EQ(page.wseFontSize->value(), 12);
    ASSERT_EQ(Calls(TSeamKind::ChooseFont).size(), 1u);
    // Args[1] is the preset font in QFont string form, which starts with the family and the point
    // size.
    EXPECT_TRUE(Calls(TSeamKind::ChooseFont)[0].Args[1].startsWith(QStringLiteral("Noto Serif,12,")));

    // This font has a size in pixels only, so it has no point size to take.
    QFont pixels(QStringLiteral("DejaVu Sans Mono"));
    pixels.setPixelSize(20);
    FSeams.PushFont(pixels);
    page.tntbtnRefFontName->click();
    EXPECT_EQ(page.tnttxtFontName->text(), QStringLiteral("DejaVu Sans Mono"));
    // The family is taken, but the size field keeps 12.
    EXPECT_EQ(page.wseFontSize->value(), 12) << "a size in pixels is no size in points";
}

// Drags a splitter's handle by dx pixels, as the mouse does.
void DragHandle(QSplitterHandle* handle, int dx) {
    // The drag starts from the centre of the handle.
    const QPoint from = handle->rect().center();
    // Sends a synthetic mouse event straight to the handle, with local and global positions, as a
    // real drag would deliver them.
    const auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(handle->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    // Press, move with the button held, then release: the sequence the splitter needs to move.
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
}

// A drag to either extreme still leaves both parts some width. The left width is saved in the
// settings when the window closes, and a new window restores it.
TEST_F(LanguageListTest, TheSplitterKeepsBothPartsAndItsLeftWidthIsStored) {
    {
        auto w = MakeWindow();
        Find<QTabWidget>(*w, "pgcMain")->setCurrentIndex(1);
        // Lets the layout run after the tab switch, so that the widths are real.
        QCoreApplication::processEvents();
        TLanguagePage& page = *Find<TLanguagePage>(*w, "tbsLanguage");
        // The starting left width is 376.
        ASSERT_EQ(page.FieldsWidth(), 376);
        // Dragging 5000 pixels to the right is far past the page edge. The read-me part must keep
        // at least 10 pixels.
        DragHandle(page.csplLanguage->handle(1), 5000);
        EXPECT_GE(page.tntgbxReadme->width(), 10) << "the read-me part stays";
        DragHandle(page.csplLanguage->handle(1), -5000);
        EXPECT_GE(page.tntboxLanguage->width(), 1) << "the rows stay";
        // Dragging by 250 minus the current width lands the left part at exactly 250.
        DragHandle(page.csplLanguage->handle(1), 250 - page.FieldsWidth());
        EXPECT_EQ(page.FieldsWidth(), 250);
        // Closing writes the settings, and the block then destroys the window before the settings
        // file is read.
        w->close();
    }
    // The width is stored under the Window section as LanguageEditLeftWidth.
    EXPECT_EQ(TIniFile(SettingsFile()).ReadString("Window", "LanguageEditLeftWidth", ""), "250");
    auto again = MakeWindow();
    // A new window reads the stored width back.
    EXPECT_EQ(Find<TLanguagePage>(*again, "tbsLanguage")->FieldsWidth(), 250);
}

// --- the dialog

TEST_F(LanguageListTest, TheDialogStartsAsDesigned) {
    // The dialog's caption, fixed size, title-bar buttons, button captions and states, arrows,
    // marker and labels as it first appears.
    auto w = MakeWindow();
    TfrmEditLanguageList& d = w->EditLanguageList();
    EXPECT_EQ(d.windowTitle(), U("言語の編集"));
    // Equal minimum and maximum sizes fix the dialog at 393 × 163.
    EXPECT_EQ(d.size(), QSize(393, 163));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    // Only a close button is offered in the title bar, with no minimize or maximize button.
    EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const struct {
        const char* Name;
        const char* Caption;
        bool Enabled;
    } buttons[] = {{"tntbtnRefTemplate", "参照(&R)...", true}, {"tntbtnAddLang", "追加(&A)", false},
                   {"tntbtnChangeLang", "変更(&M)", false},   {"tntbtnDeleteLang", "削除(&D)", true},
                   {"tntbtnClose", "閉じる(&C)", true}};
    // Each button is found by its object name and checked for its caption and whether it is
    // enabled.
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Name);
        auto* button = d.findChild<QPushButton*>(QString::fromLatin1(b.Name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), U(b.Caption));
        EXPECT_EQ(button->isEnabled(), b.Enabled);
    }
    // tntbtnClose is the default button, so Return closes the dialog.
    EXPECT_TRUE(d.tntbtnClose->isDefault());
    // The up and down arrows are flat tool buttons with icons, enabled from the start.
    for (const char* arrow : {"tntspdbtnUp", "tntspdbtnDown"}) {
        auto* button = d.findChild<QToolButton*>(QString::fromLatin1(arrow));
        ASSERT_NE(button, nullptr) << arrow;
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(button->autoRaise());
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_EQ(d.tntgbxLangList->title(), U("言語一覧"));
    EXPECT_TRUE(d.tnttxtLangName->text().isEmpty());
    EXPECT_TRUE(d.tntcboTemplate->isEditable());
    // The character set marker is a picture with a tooltip.
    auto* marker = d.findChild<QLabel*>(QStringLiteral("imgCharSet"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->toolTip(), U("このページの文字コードはUNICODEです"));
    EXPECT_FALSE(marker->pixmap().isNull());
    // The field labels are found by their text among all labels of the dialog.
    for (const char* label : {"言語名：", "テンプレートファイル："}) {
        bool found = false;
        for (QLabel* l : d.findChildren<QLabel*>()) found = found || l->text() == U(label);
        EXPECT_TRUE(found) << label;
    }
    // An object named ddTemplate must exist in the dialog.
    EXPECT_NE(d.findChild<QObject*>(QStringLiteral("ddTemplate")), nullptr);
}

// Selecting a language copies its name into the name field. Once there is a name, Add and Change
// stay enabled even after the field is emptied.
TEST_F(LanguageListTest, SelectingCopiesTheNameAndANameEnablesAddAndChangeForGood) {
    auto w = MakeWindow();
    TfrmEditLanguageList& d = DialogWithABC(*w);
    // Selecting row 1 copies B into the name field.
    Select(d, 1);
    EXPECT_EQ(d.tnttxtLangName->text(), QStringLiteral("B"));
    d.tnttxtLangName->setText(QStringLiteral("typed"));
    // The dialog must be shown for the click to land on the row's real position.
    d.show();
    const QRect row = d.tntlstLangList->visualItemRect(d.tntlstLangList->item(1));
    // Clicking the row that is already selected copies its name again, over what was typed.
    QTest::mouseClick(d.tntlstLangList->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(d.tnttxtLangName->text(), QStringLiteral("B")) << "a click on the selected language";
    d.hide();
    EXPECT_TRUE(d.tntbtnAddLang->isEnabled());
    EXPECT_TRUE(d.tntbtnChangeLang->isEnabled());
    // Emptying the field does not disable Add or Change again.
    d.tnttxtLangName->clear();
    EXPECT_TRUE(d.tntbtnAddLang->isEnabled());
    EXPECT_TRUE(d.tntbtnChangeLang->isEnabled());
    // Selecting alone does not count as a change.
    EXPECT_FALSE(d.Changed()) << "selecting changes nothing";

    // Add accepts an empty name and reads the template's text for it.
    d.tntcboTemplate->setEditText(QStringLiteral("english_sys.dat"));
    d.tntbtnAddLang->click();  // the empty name
    EXPECT_EQ(d.Names(), (QStringList{"A", "B", "C", ""}));
    EXPECT_EQ(d.SysTexts().back(), TemplateText(ProgramDir() + "english_sys.dat"));
    EXPECT_TRUE(d.Changed());
}

// Up and Down move the selected language together with its texts and keep it selected. At either
// end, or with nothing selected, nothing happens and nothing counts as changed.
TEST_F(LanguageListTest, UpAndDownMoveTheLanguageWithItsTextsAndSelection) {
    auto w = MakeWindow();
    const struct {
        int Selected;
        // Pointer to the move being tested, called on the dialog.
        void (TfrmEditLanguageList::*Move)();
        QStringList Names;
        int SelectedAfter;
        bool Changed;
    } cases[] = {
        {1, &TfrmEditLanguageList::tntspdbtnUpClick, {"B", "A", "C"}, 0, true},
        {0, &TfrmEditLanguageList::tntspdbtnUpClick, {"A", "B", "C"}, 0, false},
        {1, &TfrmEditLanguageList::tntspdbtnDownClick, {"A", "C", "B"}, 2, true},
        {2, &TfrmEditLanguageList::tntspdbtnDownClick, {"A", "B", "C"}, 2, false},
        {-1, &TfrmEditLanguageList::tntspdbtnUpClick, {"A", "B", "C"}, -1, false},
        {-1, &TfrmEditLanguageList::tntspdbtnDownClick, {"A", "B", "C"}, -1, false},
    };
    for (const auto& c : cases) {
        // The trace names the case by its selection and expected names.
        SCOPED_TRACE(testing::Message() << "selected " << c.Selected << ", names " << c.Names.join(',').toStdString());
        // Every case starts again from A, B, C with nothing changed.
        TfrmEditLanguageList& d = DialogWithABC(*w);
        // A selection of −1 means no row is selected.
        if (c.Selected >= 0) Select(d, c.Selected);
        // The typed name must survive the move, because moving does not copy the name as a click
        // does.
        d.tnttxtLangName->setText(QStringLiteral("typed"));
        (d.*c.Move)();
        EXPECT_EQ(d.Names(), c.Names);
        EXPECT_EQ(d.Changed(), c.Changed);
        EXPECT_EQ(d.tnttxtLangName->text(), QStringLiteral("typed")) << "moving is not a click";
        const QList<QListWidgetItem*> selected = d.tntlstLangList->selectedItems();
        // −1 stands for no selection, so it matches the cases that start with none.
        EXPECT_EQ(selected.isEmpty() ? -1 : d.tntlstLangList->row(selected[0]), c.SelectedAfter);
        // Each language's texts are named after it (sysA, readA), so they must follow its new
        // position.
        for (int i = 0; i < 3; ++i) {
            const std::u16string name = c.Names[i].toStdU16String();
            EXPECT_EQ(d.SysTexts()[size_t(i)], u"sys" + name);
            EXPECT_EQ(d.ReadmeTexts()[size_t(i)], u"read" + name);
        }
    }
    // The arrow buttons are wired to the moves.
    TfrmEditLanguageList& d = DialogWithABC(*w);
    // From C at row 2: Up gives A, C, B, and a second Up gives C, A, B. Down then gives A, C, B
    // again.
    Select(d, 2);
    d.tntspdbtnUp->click();
    d.tntspdbtnUp->click();
    EXPECT_EQ(d.Names(), (QStringList{"C", "A", "B"}));
    d.tntspdbtnDown->click();
    EXPECT_EQ(d.Names(), (QStringList{"A", "C", "B"}));
}

// Delete with nothing selected beeps. With a row selected it removes that language and its texts
// and clears the selection, but it beeps instead of removing the last language.
TEST_F(LanguageListTest, DeleteRemovesTheSelectedLanguageButNeverTheLast) {
    auto w = MakeWindow();
    TfrmEditLanguageList& d = DialogWithABC(*w);
    // With nothing selected, Delete beeps once and changes nothing.
    d.tntbtnDeleteLang->click();
    EXPECT_EQ(Calls(TSeamKind::Beep).size(), 1u) << "nothing selected";
    EXPECT_FALSE(d.Changed());
    // Deleting B takes its texts with it and leaves no row selected.
    Select(d, 1);
    d.tntbtnDeleteLang->click();
    EXPECT_EQ(d.Names(), (QStringList{"A", "C"}));
    EXPECT_EQ(d.SysTexts(), (std::vector<std::u16string>{u"sysA", u"sysC"}));
    EXPECT_EQ(d.ReadmeTexts(), (std::vector<std::u16string>{u"readA", u"readC"}));
    EXPECT_TRUE(d.Changed());
    EXPECT_TRUE(d.tntlstLangList->selectedItems().isEmpty());
    // Deleting A leaves only C. The next delete is refused, which gives the second beep.
    Select(d, 0);
    d.tntbtnDeleteLang->click();
    Select(d, 0);
    d.tntbtnDeleteLang->click();
    EXPECT_EQ(d.Names(), (QStringList{"C"}));
    EXPECT_EQ(Calls(TSeamKind::Beep).size(), 2u) << "the last language stays";
}

// Add reads a bare template name from the program folder and a full path as written. A missing
// file gives the default text. The list of templates keeps the newest first, without duplicates
// that differ only in letter case, and missing files stay out.
TEST_F(LanguageListTest, AddResolvesTheTemplateAndKeepsTheTemplateListNewestFirst) {
    auto w = MakeWindow();
    TfrmEditLanguageList& d = DialogWithABC(*w);
    while (d.tntcboTemplate->count() > 0) d.tntcboTemplate->removeItem(0);
    d.AddTemplate(QStringLiteral("english_sys.dat"));
    const std::string mine = Work() + "mine.dat";
    // Writes a template of its own at a full path in the work folder.
    WriteWholeFile(mine, UnicodeFile(u"fontname=Mine\r\nbuttonYes=Oui\r\n"));
    // A decoy with the same bare name as a program-folder template.
    WriteWholeFile(Work() + "korean_sys.dat", UnicodeFile(u"fontname=not the program folder's\r\n"));
    // A second file whose name differs only in letter case, so reading it shows which spelling was
    // opened.
    WriteWholeFile(ProgramDir() + "ENGLISH_SYS.DAT", UnicodeFile(u"fontname=Upper\r\n"));
    const struct {
        QString Template;
        std::u16string Text;
        QStringList Templates;
    } cases[] = {
        // A bare name is looked for in the program folder, not in the working folder.
        {QStringLiteral("korean_sys.dat"), TemplateText(ProgramDir() + "korean_sys.dat"),
         {"korean_sys.dat", "english_sys.dat"}},
        // A full path whose folder exists is used as it stands.
        {PathToQ(mine), u"fontname=Mine\r\nbuttonYes=Oui\r\n", {PathToQ(mine), "korean_sys.dat", "english_sys.dat"}},
        // A listed name in other letter case gets no second entry (the file of that spelling is read).
        {QStringLiteral("ENGLISH_SYS.DAT"), u"fontname=Upper\r\n",
         {PathToQ(mine), "korean_sys.dat", "english_sys.dat"}},
        // A missing template gives exactly the default text and stays out of the list.
        {QStringLiteral("nosuch.dat"), u"fontname=Tahoma\r\nfontsize=9", {PathToQ(mine), "korean_sys.dat", "english_sys.dat"}},
        {PathToQ(Work() + "nowhere/x.dat"), u"fontname=Tahoma\r\nfontsize=9",
         {PathToQ(mine), "korean_sys.dat", "english_sys.dat"}},
    };
    // The working folder holds a korean_sys.dat of its own, which a bare name must not find.
    struct TWorkingFolder {
        // Changes into the work folder for the cases and changes back when the scope ends.
        std::string Before = QToPath(QDir::currentPath());
        explicit TWorkingFolder(const std::string& dir) { EXPECT_EQ(::chdir(dir.c_str()), 0); }
        ~TWorkingFolder() { EXPECT_EQ(::chdir(Before.c_str()), 0); }
    } working(Work());
    // The dialog starts with A, B and C, so the first added language is L3.
    int count = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Template.toStdString());
        Add(d, QStringLiteral("L%1").arg(count), c.Template);
        ++count;
        // Each Add appends one language, named L<count − 1>.
        ASSERT_EQ(d.Names().size(), count);
        EXPECT_EQ(d.Names().back(), QStringLiteral("L%1").arg(count - 1));
        EXPECT_EQ(d.SysTexts().back(), c.Text);
        EXPECT_EQ(d.ReadmeTexts().back(), u"");
        // The list of templates after each Add, with the newest at the front.
        EXPECT_EQ(d.Templates(), c.Templates);
        // The template field keeps the text that was added.
        EXPECT_EQ(d.tntcboTemplate->currentText(), c.Template);
    }
    // No case may show an error box.
    EXPECT_TRUE(d.Changed());
    EXPECT_TRUE(Calls(TSeamKind::ErrorBox).empty());
}

// Change needs a selected language. It renames it, and rereads its text only when the template can
// be found. The read-me and the list of templates stay as they are.
TEST_F(LanguageListTest, ChangeRenamesAndRereadsTheSelectedLanguageOnly) {
    auto w = MakeWindow();
    TfrmEditLanguageList& d = DialogWithABC(*w);
    // The number of templates is taken first, to show later that Change adds none.
    const int templates = d.tntcboTemplate->count();
    // With nothing selected, Change does nothing and nothing counts as changed.
    d.tnttxtLangName->setText(QStringLiteral("X"));
    d.tntcboTemplate->setEditText(QStringLiteral("english_sys.dat"));
    d.tntbtnChangeLang->click();
    EXPECT_EQ(d.Names(), (QStringList{"A", "B", "C"})) << "nothing selected";
    EXPECT_FALSE(d.Changed());

    // The name changes to Deutsch, but the missing template keeps sysC.
    Select(d, 2);
    d.tnttxtLangName->setText(QStringLiteral("Deutsch"));
    d.tntcboTemplate->setEditText(QStringLiteral("nosuch.dat"));
    d.tntbtnChangeLang->click();
    EXPECT_EQ(d.Names(), (QStringList{"A", "B", "Deutsch"}));
    EXPECT_EQ(d.SysTexts()[2], u"sysC") << "a missing template leaves the text";
    EXPECT_TRUE(d.Changed());

    // An existing template replaces only this language's text. The read-me and the other languages
    // are left alone.
    d.tntcboTemplate->setEditText(QStringLiteral("english_sys.dat"));
    d.tntbtnChangeLang->click();
    EXPECT_EQ(d.SysTexts()[2], TemplateText(ProgramDir() + "english_sys.dat"));
    EXPECT_EQ(d.ReadmeTexts()[2], u"readC");
    EXPECT_EQ(d.SysTexts()[1], u"sysB");
    EXPECT_EQ(d.tntcboTemplate->count(), templates) << "changing does not touch the template list";
}

// A template that cannot be read gives one error box naming its path. The language is still added,
// but the dialog does not count as changed.
TEST_F(LanguageListTest, ATemplateThatCannotBeReadIsReportedAndTheNameStays) {
    auto w = MakeWindow();
    // A file that exists but whose reading fails (a read of /proc/self/mem at 0 is refused), and
    // a named pipe, which would block a reader that opened it.
    const std::string pipe = Work() + "pipe.dat";
    // A named pipe in the work folder, with read and write permission for its owner only.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/proc/self/mem"), pipe}) {
        SCOPED_TRACE(path);
        // Calls are cleared so that each path is counted on its own.
        FSeams.ClearCalls();
        TfrmEditLanguageList& fresh = DialogWithABC(*w);
        Add(fresh, QStringLiteral("Broken"), PathToQ(path));
        // Exactly one error box, and its message contains the path.
        const std::vector<TSeamCall> errors = Calls(TSeamKind::ErrorBox);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].Args[0].contains(PathToQ(path))) << errors[0].Args[0].toStdString();
        // The name is added along with a text and a read-me, so the three lists stay the same
        // length.
        EXPECT_EQ(fresh.Names(), (QStringList{"A", "B", "C", "Broken"}));
        EXPECT_EQ(fresh.SysTexts().size(), 4u);
        EXPECT_EQ(fresh.ReadmeTexts().size(), 4u);
        EXPECT_FALSE(fresh.Changed());
    }
}

// The browse button puts the chosen file into the template field and leaves it unchanged when
// cancelled. A drop puts the first dropped file there, whatever its type.
TEST_F(LanguageListTest, TheTemplateFieldTakesTheChosenOrDroppedFile) {
    auto w = MakeWindow();
    TfrmEditLanguageList& d = w->EditLanguageList();
    d.tntcboTemplate->setEditText(QStringLiteral("before.dat"));
    // An empty answer stands for a cancelled dialog.
    FSeams.PushOpenFile(QString());  // cancelled
    d.tntbtnRefTemplate->click();
    EXPECT_EQ(d.tntcboTemplate->currentText(), QStringLiteral("before.dat"));
    FSeams.PushOpenFile(QStringLiteral("/t/chosen.txt"));
    d.tntbtnRefTemplate->click();
    EXPECT_EQ(d.tntcboTemplate->currentText(), QStringLiteral("/t/chosen.txt"));
    // Both browses opened a dialog, and the filter is passed as Args[3].
    const std::vector<TSeamCall> opens = Calls(TSeamKind::OpenFile);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].Args[3], U("言語テンプレート(*.dat, *.txt)|*.dat;*.txt|テキストファイル(*.txt)|*.txt|すべてのファイル|*.*"));
    QMimeData data;
    // Two files are dropped, and only the first is taken.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/d/first.ico")), QUrl::fromLocalFile(QStringLiteral("/d/second.dat"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.tntcboTemplate, &enter);
    // The drag must be accepted on entering, or the drop would not be delivered.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.tntcboTemplate, &drop);
    EXPECT_EQ(d.tntcboTemplate->currentText(), QStringLiteral("/d/first.ico")) << "the type is not examined";
    // The line edit inside the combo box does not take drops, so drags over the text go to the
    // combo box's own handling.
    EXPECT_FALSE(d.tntcboTemplate->lineEdit()->acceptDrops()) << "drags over the text reach the target";
}

// Each line break in a name becomes one space: "\n" gives one, "\r\n" gives two and U+2028 gives
// one, so the result is "two lines  and more". The same holds for Change, where "a\rb" becomes "a
// b".
TEST_F(LanguageListTest, NamesWithLineBreaksBecomeOneLine) {
    auto w = MakeWindow();
    TfrmEditLanguageList& d = DialogWithABC(*w);
    Add(d, QString::fromUtf16(u"two\nlines\r\nand\u2028more"), QStringLiteral("nosuch.dat"));
    Select(d, 0);
    d.tnttxtLangName->setText(QStringLiteral("a\rb"));
    d.tntbtnChangeLang->click();
    EXPECT_EQ(d.Names(), (QStringList{"a b", "B", "C", "two lines  and more"}));
}

// --- the take-over into the project

TEST_F(LanguageListTest, ClosingAfterOnlySelectingTakesNothingOver) {
    // Closing the dialog in any of five ways, after only selecting, takes nothing into the
    // project. The project stays unmodified with English still shown.
    auto w = MakeWindow({SavedTwoLanguageProject()});
    // Shows English, stores the page into the data and clears the modified state before the dialog
    // opens.
    Find<QComboBox>(*w, "tntcboLanguage")->setCurrentIndex(1);
    w->DataToLanguagePage();
    w->SetSaved();
    const auto sys = w->Project().SysTexts();
    // The five ways to close: the close button, Return in the name field, Enter in the template
    // field, Escape in the list, and close().
    const std::vector<std::function<void(TfrmEditLanguageList&)>> closings{
        [](TfrmEditLanguageList& d) { d.tntbtnClose->click(); },
        [](TfrmEditLanguageList& d) { QTest::keyClick(d.tnttxtLangName, Qt::Key_Return); },
        [](TfrmEditLanguageList& d) { QTest::keyClick(d.tntcboTemplate->lineEdit(), Qt::Key_Enter); },
        [](TfrmEditLanguageList& d) { QTest::keyClick(d.tntlstLangList, Qt::Key_Escape); },
        [](TfrmEditLanguageList& d) { d.close(); },
    };
    for (size_t i = 0; i < closings.size(); ++i) {
        SCOPED_TRACE(i);
        // Records whether the dialog received a copy of the project's names and texts when it
        // opened.
        bool copied = false;
        EditLanguages(*w, [&](TfrmEditLanguageList& d) {
            copied = d.Names() == (QStringList{U("日本語"), "English"}) && d.SysTexts() == sys;
            // Selecting both rows alone changes nothing.
            Select(d, 0);
            Select(d, 1);
            closings[i](d);
            EXPECT_FALSE(d.isVisible());
        });
        // The check ran inside the dialog, so it is only read after the dialog has closed.
        EXPECT_TRUE(copied);
        EXPECT_FALSE(w->EditLanguageList().isVisible());
        EXPECT_FALSE(w->Project().Modified());
        EXPECT_EQ(Find<QComboBox>(*w, "tntcboLanguage")->currentIndex(), 1);
        EXPECT_EQ(w->Project().SysTexts(), sys);
    }
}

// Any real edit in the dialog replaces the project's languages with the dialog's list, marks the
// project and selects the first language. The page typed before opening is stored first.
TEST_F(LanguageListTest, AnyEditTakesTheWholeListOverAndSelectsTheFirst) {
    const std::vector<std::pair<const char*, std::function<void(TfrmEditLanguageList&)>>> edits{
        {"down", [](TfrmEditLanguageList& d) { Select(d, 0); d.tntspdbtnDown->click(); }},
        {"delete", [](TfrmEditLanguageList& d) { Select(d, 0); d.tntbtnDeleteLang->click(); }},
        {"change", [](TfrmEditLanguageList& d) { Select(d, 1); d.tnttxtLangName->setText("Englisch"); d.tntbtnChangeLang->click(); }},
        {"add", [](TfrmEditLanguageList& d) { Add(d, U("한국어"), "korean_sys.dat"); }},
    };
    // The expected selector entries for each edit, in order.
    const QStringList expected[] = {{"English", U("日本語")}, {"English"}, {U("日本語"), "Englisch"},
                                    {U("日本語"), "English", U("한국어")}};
    for (size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(edits[i].first);
        // Each edit gets a fresh window and project, so one edit's result does not carry into the
        // next.
        auto w = MakeWindow({SavedTwoLanguageProject()});
        Find<QComboBox>(*w, "tntcboLanguage")->setCurrentIndex(1);
        w->DataToLanguagePage();
        // The read-me is typed into English but not yet stored when the dialog opens.
        Find<QPlainTextEdit>(*w, "tnttxtReadme")->setPlainText(QStringLiteral("typed into English"));
        w->SetSaved();
        EditLanguages(*w, edits[i].second);
        // The selector shows the new list and its first entry.
        EXPECT_EQ(Selector(*w), expected[i]);
        EXPECT_EQ(Find<QComboBox>(*w, "tntcboLanguage")->currentIndex(), 0);
        EXPECT_TRUE(w->Project().Modified());
        ASSERT_EQ(w->Project().SysTexts().size(), size_t(expected[i].size()));
        ASSERT_EQ(w->Project().ReadmeTexts().size(), size_t(expected[i].size()));
        const auto& readmes = w->Project().ReadmeTexts();
        // The typed read-me is found among the project's read-mes. Where it ends up depends on the
        // edit, since delete removes the first language.
        EXPECT_NE(std::find(readmes.begin(), readmes.end(), u"typed into English"), readmes.end())
            << "the page was stored before the dialog got its copy";
        // The page shows the first language's read-me.
        EXPECT_EQ(Find<TLanguagePage>(*w, "tbsLanguage")->ReadmeText(), readmes[0]) << "the page shows the first language";
    }
}

// The template list goes to the System section of the settings, newest first as Template0,
// Template1…, and a new window reads it back in that order.
TEST_F(LanguageListTest, TheTemplateListGoesToTheSettingsNewestFirst) {
    {
        auto w = MakeWindow();
        TfrmEditLanguageList& d = DialogWithABC(*w);
        while (d.tntcboTemplate->count() > 0) d.tntcboTemplate->removeItem(0);
        for (const char* name : {"english_sys.dat", "korean_sys.dat"}) Add(d, "x", name);
        // Closing the window writes the settings.
        w->close();
    }
    TIniFile ini(SettingsFile());
    EXPECT_EQ(ini.ReadString("System", "Template0", ""), "korean_sys.dat");
    EXPECT_EQ(ini.ReadString("System", "Template1", ""), "english_sys.dat");
    auto again = MakeWindow();
    EXPECT_EQ(again->EditLanguageList().Templates(), (QStringList{"korean_sys.dat", "english_sys.dat"}));
}

}  // namespace
}  // namespace qv
