// The builder in English: the language stored in the settings at start, the help menu's choice
// translating the open windows in place and back, Qt's own texts and the message dialog following,
// the English help documents, and every window walked in English for a text left Japanese or cut.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

#include "builder/BuilderStartup.h"
#include "builder/TBuilderLanguage.h"
#include "builder/TPackageProduction.h"
#include "builder/TfrmEditLanguageList.h"
#include "builder/TfrmVersionInfo.h"
#include "common/ui/qvMessageDlgFormW.h"
#include "icon/IconErrors.h"
#include "platform/os/FileIO.h"
#include "platform/qt/TQvApplication.h"
#include "platform/text/TIniFile.h"
#include "tests/builder/BuilderWindowFixture.h"

namespace qv {
namespace {

using test::Action;
using test::Find;

QString U(const char* text) { return QString::fromUtf8(text); }

// A text of a window with the control (or command) that shows it.
struct TShownText {
    QString Where;
    QString Text;
};

bool HasCjk(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    }
    return false;
}

// What the project holds (language names, texts, links, paths) is the author's, not the builder's.
bool ShowsProjectData(const QWidget* widget) {
    static const QStringList kData{QStringLiteral("tntcboLanguage"), QStringLiteral("tntlstLangList"),
                                   QStringLiteral("tntcboTemplate"), QStringLiteral("cboBannerURL"),
                                   QStringLiteral("stbMainPackage")};
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           kData.contains(widget->objectName()) ||
           (widget->parentWidget() && kData.contains(widget->parentWidget()->objectName()));
}

void AddWidgetTexts(QWidget* widget, std::vector<TShownText>& texts) {
    const QString where = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                         : widget->objectName();
    const auto add = [&](const QString& what, const QString& text) {
        if (!text.isEmpty()) texts.push_back({where + QLatin1Char(' ') + what, text});
    };
    if (widget->isWindow()) add(QStringLiteral("title"), widget->windowTitle());
    add(QStringLiteral("tool tip"), widget->toolTip());
    add(QStringLiteral("status tip"), widget->statusTip());
    if (const auto* label = qobject_cast<QLabel*>(widget)) add(QStringLiteral("text"), label->text());
    if (const auto* button = qobject_cast<QAbstractButton*>(widget)) add(QStringLiteral("text"), button->text());
    if (const auto* group = qobject_cast<QGroupBox*>(widget)) add(QStringLiteral("title"), group->title());
    if (const auto* tabs = qobject_cast<QTabWidget*>(widget))
        for (int i = 0; i < tabs->count(); ++i) add(QStringLiteral("tab"), tabs->tabText(i));
    if (const auto* list = qobject_cast<QTreeWidget*>(widget))
        for (int i = 0; i < list->columnCount(); ++i) add(QStringLiteral("header"), list->headerItem()->text(i));
    if (const auto* box = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < box->count(); ++i) add(QStringLiteral("item"), box->itemText(i));
}

// Every text the window shows now, and those of its commands and menus.
std::vector<TShownText> ShownTexts(QWidget* window) {
    std::vector<TShownText> texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets)
        if ((widget == window || widget->isVisibleTo(window)) && !ShowsProjectData(widget)) AddWidgetTexts(widget, texts);
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (!menu->title().isEmpty()) texts.push_back({menu->objectName() + QStringLiteral(" title"), menu->title()});
    for (QAction* action : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Each language is named in its own language; the recent items show paths.
        if (action->objectName() == QLatin1String("actLanguageJapanese") || action->objectName().startsWith(QLatin1String("actRecent")))
            continue;
        for (const QString& text : {action->text(), action->toolTip(), action->statusTip()})
            if (!text.isEmpty()) texts.push_back({action->objectName(), text});
    }
    return texts;
}

// A push button's size hint is never below a style's least button width, so its caption is
// measured; other buttons (check boxes, tool buttons) are as wide as their hint needs.
int NeededWidth(const QAbstractButton& button) {
    if (!qobject_cast<const QPushButton*>(&button)) return button.sizeHint().width();
    QString caption = button.text();
    caption.remove(QLatin1Char('&'));
    return button.fontMetrics().horizontalAdvance(caption) + 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin);
}

// A caption wider than its control: the end of it is cut off on the screen.
QString CutCaption(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) continue;
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                return label->objectName() + QStringLiteral(": ") + label->text();
        } else if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty() && NeededWidth(*button) > button->width())
                return button->objectName() + QStringLiteral(": ") + button->text() +
                       QStringLiteral(" (%1 wide, needs %2)").arg(button->width()).arg(NeededWidth(*button));
        }
    }
    return QString();
}

class DisplayLanguageTest : public test::BuilderWindowTest {
protected:
    DisplayLanguageTest() {
        WriteWholeFile(ProgramDir() + TBuilderLanguage::kEnglishFile,
                       ReadWholeFile(std::string(QV_BIN_DIR) + "/" + TBuilderLanguage::kEnglishFile));
    }
    ~DisplayLanguageTest() override { TBuilderLanguage::Apply(TDisplayLanguage::Japanese, ProgramDir()); }

    void StoreLanguage(const char* word) {
        ForceDirectories(ProgramDir() + "user");
        WriteText(SettingsFile(), std::string("[System]\r\nDisplayLanguage=") + word + "\r\n");
    }
    static void ChooseLanguage(TfrmBuilderMain& window, const char* action) {
        Action(window, action)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    // The texts of the window and its two dialogs, both pages shown in turn.
    static QStringList Snapshot(TfrmBuilderMain& window) {
        QStringList all;
        auto* pages = Find<QTabWidget>(window, "pgcMain");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            for (const TShownText& shown : ShownTexts(&window)) all << shown.Where + QLatin1Char('=') + shown.Text;
        }
        pages->setCurrentIndex(0);
        for (QWidget* dialog : std::initializer_list<QWidget*>{&window.EditLanguageList(), &window.VersionInfo()})
            for (const TShownText& shown : ShownTexts(dialog)) all << shown.Where + QLatin1Char('=') + shown.Text;
        return all;
    }
};

// Started with a stored choice, the windows, Qt's own dialogs and the message dialog speak it,
// whatever the locale; the Japanese texts are the sources, unchanged.
TEST_F(DisplayLanguageTest, StartSpeaksTheStoredLanguageAndQtsDialogsFollow) {
    const struct {
        const char* Stored;
        TDisplayLanguage::TKind Language;
        const char* NewProject;
        const char* AboutTitle;
        const char* QtCancel;
        const char* MessageYes;
    } cases[] = {
        {"en", TDisplayLanguage::English, "&New", "About QuorvaneBuilder", "Cancel", "&Yes"},
        {"ja", TDisplayLanguage::Japanese, "新規作成(&N)", "QuorvaneBuilder のバージョン情報", "キャンセル", "はい(&Y)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        StoreLanguage(c.Stored);
        const std::unique_ptr<TfrmBuilderMain> w = StartBuilder(*qApp, Places());
        EXPECT_EQ(TBuilderLanguage::Current(), c.Language);
        EXPECT_EQ(Action(*w, "actNewProject")->text(), U(c.NewProject));
        EXPECT_EQ(w->VersionInfo().windowTitle(), U(c.AboutTitle));
        EXPECT_TRUE(Action(*w, c.Language == TDisplayLanguage::English ? "actLanguageEnglish" : "actLanguageJapanese")->isChecked());
        QFileDialog files;
        files.setOption(QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(files.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(), U(c.QtCancel));
        ASSERT_NE(frmqvMessageDlgFormW, nullptr);
        EXPECT_EQ(frmqvMessageDlgFormW->btnYes->text(), U(c.MessageYes));
    }
}

// The help menu's choice translates the open window and its dialogs at once, opens the help of
// its language, and is kept; choosing Japanese again gives back exactly the texts of before.
TEST_F(DisplayLanguageTest, HelpMenuChoiceTranslatesInPlaceAndIsKept) {
    auto w = MakeWindow();
    const QStringList japanese = Snapshot(*w);
    EXPECT_TRUE(Action(*w, "actLanguageJapanese")->isChecked());

    ChooseLanguage(*w, "actLanguageEnglish");
    EXPECT_TRUE(Action(*w, "actLanguageEnglish")->isChecked());
    EXPECT_FALSE(Action(*w, "actLanguageJapanese")->isChecked());
    auto* pages = Find<QTabWidget>(*w, "pgcMain");
    EXPECT_EQ(pages->tabText(0), U("Package"));
    EXPECT_EQ(Find<QMenu>(*w, "mnuHelp")->title(), U("&Help"));
    EXPECT_EQ(Find<QAbstractButton>(*w, "spdOpenIcon")->text(), U("Add"));
    EXPECT_EQ(Action(*w, "actOpenProjectFile")->statusTip(), U("Open an existing file"));
    EXPECT_EQ(w->EditLanguageList().windowTitle(), U("Edit languages"));
    for (const char* command : {"actOpenReadme", "actOpenManual"}) Action(*w, command)->trigger();
    const std::vector<TSeamCall> opened = Calls(TSeamKind::OpenUrl);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].Args.value(0).endsWith(QLatin1String("/readme_en.txt"))) << opened[0].Args.value(0).toStdString();
    EXPECT_TRUE(opened[1].Args.value(0).endsWith(QLatin1String("/manual_en.txt"))) << opened[1].Args.value(0).toStdString();

    ChooseLanguage(*w, "actLanguageJapanese");
    EXPECT_EQ(Snapshot(*w), japanese);
    ChooseLanguage(*w, "actLanguageEnglish");
    w->close();
    EXPECT_EQ(TIniFile(SettingsFile()).ReadString("System", "DisplayLanguage", ""), "en");
}

// Every window and dialog of the builder in English: no text of the builder left Japanese, no
// caption wider than its control, and the file dialogs' filters translated too.
TEST_F(DisplayLanguageTest, EveryWindowInEnglishIsTranslatedAndNothingIsCut) {
    TBuilderLanguage::Apply(TDisplayLanguage::English, ProgramDir());
    auto w = MakeWindow();
    auto* pages = Find<QTabWidget>(*w, "pgcMain");
    EnsureMessageDlgForm();
    TBuilderLanguage::TranslateMessageDialog();
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"main window, package page", [&] { pages->setCurrentIndex(0); return static_cast<QWidget*>(w.get()); }},
        {"main window, language page", [&] { pages->setCurrentIndex(1); return static_cast<QWidget*>(w.get()); }},
        {"language list", [&] { w->EditLanguageList().show(); return static_cast<QWidget*>(&w->EditLanguageList()); }},
        {"about", [&] { w->VersionInfo().show(); return static_cast<QWidget*>(&w->VersionInfo()); }},
        {"message dialog, every button",
         [&] {
             frmqvMessageDlgFormW->SetMessage(QStringLiteral("Message"));
             frmqvMessageDlgFormW->SetButtons(TMessageButtons::FromBits(0x3FF));
             frmqvMessageDlgFormW->ArrangeControls();
             frmqvMessageDlgFormW->show();
             return static_cast<QWidget*>(frmqvMessageDlgFormW);
         }},
    };
    for (const auto& [name, show] : windows) {
        SCOPED_TRACE(name);
        QWidget* window = show();
        QCoreApplication::processEvents();
        for (const TShownText& shown : ShownTexts(window))
            EXPECT_FALSE(HasCjk(shown.Text)) << shown.Where.toStdString() << ": " << shown.Text.toStdString();
        EXPECT_EQ(CutCaption(window).toStdString(), "");
        if (window != w.get()) window->hide();
    }
    for (const char* command : {"actOpenProjectFile", "actSaveAsProjectFile", "actOpenIcon", "actOpenMainIcon",
                                "actOpenBannerImage", "actCompressAs"})
        Action(*w, command)->trigger();
    Find<QPushButton>(w->EditLanguageList(), "tntbtnRefTemplate")->click();
    std::vector<TSeamCall> dialogs;
    for (TSeamKind kind : {TSeamKind::OpenFile, TSeamKind::OpenFiles, TSeamKind::SaveFile})
        for (const TSeamCall& call : Calls(kind)) dialogs.push_back(call);
    EXPECT_EQ(dialogs.size(), 7u);
    for (const TSeamCall& dialog : dialogs) EXPECT_FALSE(HasCjk(dialog.Args.value(3))) << dialog.Args.value(3).toStdString();
}

// The compiler's statuses and the icon container's errors come from layers without Qt and are
// translated where they are shown; an unknown code keeps its number.
TEST_F(DisplayLanguageTest, PureLayerTextsAreTranslatedWhereShown) {
    TBuilderLanguage::Apply(TDisplayLanguage::English, ProgramDir());
    EXPECT_EQ(TPackageProduction::CompileStatus(0), U("Compiled."));
    EXPECT_EQ(TPackageProduction::CompileStatus(8), U("The resources could not be updated."));
    EXPECT_EQ(TPackageProduction::CompileStatus(3), U("Unknown error code: 3"));
    EXPECT_EQ(TQvApplication::ExceptionMessage(std::make_exception_ptr(EIconLoadError())), U("The icon could not be read"));
    EXPECT_EQ(TQvApplication::ExceptionMessage(std::make_exception_ptr(EIconIndexError(7))), U("Image index out of range (7)"));
    EXPECT_EQ(TQvApplication::TranslatedWhat("No such text (7)"), U("No such text (7)"));
    TBuilderLanguage::Apply(TDisplayLanguage::Japanese, ProgramDir());
    EXPECT_EQ(TPackageProduction::CompileStatus(-7), U("不明なエラー コード: -7"));
    EXPECT_EQ(TQvApplication::ExceptionMessage(std::make_exception_ptr(EIconLoadError())), U("アイコンの読み込みに失敗"));
    EXPECT_EQ(TQvApplication::ExceptionMessage(std::make_exception_ptr(EIconIndexError(7))), U("インデックスが範囲外 (7)"));
}

}  // namespace
}  // namespace qv
