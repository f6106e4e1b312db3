// The window as designed: size and font, pages and their character-set markers, the command
// table (caption, both hint parts, shortcut, enabling), the menus and the toolbar in order, the
// program start with its windows and version, and the built-in resources.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QLineEdit>

#include "builder/BuilderResources.h"
#include "builder/BuilderStartup.h"
#include "builder/TBuilderCommands.h"
#include "builder/TPackageInfoPage.h"
#include "builder/TfrmEditLanguageList.h"
#include "builder/TfrmVersionInfo.h"
#include "common/version.h"
#include "platform/os/FileIO.h"
#include "platform/bitmap/TDIBitmap.h"
#include "tests/builder/BuilderWindowFixture.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Action;
using test::Find;

// One row of the command table. An empty ToolTip is not checked, and an empty Shortcut means the
// action has no shortcut.
struct TExpectedAction {
    const char* Name;
    const char* Caption;
    const char* ToolTip;
    const char* StatusTip;
    const char* Shortcut;
};

// The command table as the design lists it.
const TExpectedAction kActions[] = {
    {"actNewProject", "新規作成(&N)", "新規作成", "新規作成", "Ctrl+N"},
    {"actOpenProjectFile", "プロジェクトを開く(&O)...", "プロジェクトを開く", "既存のファイルを開く", "Ctrl+O"},
    {"actSaveProjectFile", "上書き保存(&S)", "上書き保存", "上書き保存", "Ctrl+S"},
    {"actSaveAsProjectFile", "プロジェクトに名前を付けて保存(&E)...", "名前を付けて保存",
     "現在のファイルに新しい名前をつけて保存", "Ctrl+Shift+S"},
    {"actFileExit", "終了(&X)", "終了", "アプリケーションを終了する", "Ctrl+Q"},
    {"actOpenMainIcon", "パッケージのアイコン(&M)...", "開く", "既存のファイルを開く", "Ctrl+M"},
    {"actOpenBannerImage", "画像ファイルを開く(&B)...", "画像を選択", "画像を選択", "Ctrl+B"},
    {"actDeleteBanner", "バナーを削除(&D)", "", "", "Ctrl+Shift+B"},
    {"actOpenIcon", "アイコンを追加する(&I)...", "アイコンを追加する", "既存のファイルを開く", "Ctrl+I"},
    {"actDeleteSelectedIcon", "選択したアイコンを削除(&L)", "選択したアイコンを削除", "選択したアイコンを削除", "Del"},
    {"actDeleteAllIcon", "すべてのアイコンを削除(&A)", "すべてのアイコンを削除", "すべてのアイコンを削除", "Shift+Del"},
    {"actUpSelectedIcon", "上へ(&U)", "上へ", "上へ", ""},
    {"actDownSelectedIcon", "下へ(&D)", "下へ", "下へ", ""},
    {"actCompile", "パッケージ作成(&C)", "パッケージ作成", "パッケージ作成", "Ctrl+F9"},
    {"actCompress", "圧縮パッケージ作成(&P)", "圧縮パッケージを作成", "圧縮パッケージを作成", "Ctrl+F8"},
    {"actCompressAs", "名前を付けて圧縮パッケージ作成(&N)...", "名前を付けて圧縮パッケージ作成",
     "名前を付けて圧縮パッケージ作成", "Ctrl+Shift+F9"},
    {"actCompressOptDontIcon", "アイコンリソースを圧縮しない(&I)", "", "", ""},
    {"actTargetWindows", "Windows", "", "", ""},
    {"actTargetLinux", "Linux", "", "", ""},
    {"actRun", "動作テスト実行(&R)", "動作テスト実行", "動作テスト実行", "F9"},
    {"actKill", "実行中の動作テストを強制終了(&K)", "実行中の動作テストを強制終了", "実行中の動作テストを強制終了", "Shift+F8"},
    {"actOpenReadme", "Readmeを読む(&R)", "", "", ""},
    {"actOpenManual", "マニュアルを読む(&M)", "", "", ""},
    {"actAbout", "バージョン情報(&A)", "", "", ""},
};

// Turns the UTF-8 literals of the expectations into QStrings for comparing with widget texts.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A menu as "caption: item item ...": actions by name, "-" for a separator, "[caption: ...]" for
// a submenu.
QString Describe(const QMenu* menu) {
    // Walks the menu's actions in order and recurses into each submenu, so nested menus show up
    // bracketed inside their parent.
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            items << QStringLiteral("-");
        else if (action->menu())
            items << QStringLiteral("[") + Describe(action->menu()) + QStringLiteral("]");
        else
            items << action->objectName();
    }
    return menu->title() + QStringLiteral(": ") + items.join(QLatin1Char(' '));
}

TEST_F(BuilderWindowTest, WindowHasTheDesignedSizeFontPagesAndMarkers) {
    auto w = MakeWindow();
    // Checks the frame position together with the size, which is the same 100,100 742x648 the
    // settings tests fall back to.
    EXPECT_EQ(QRect(w->pos(), w->size()), QRect(100, 100, 742, 648)) << "the frame at the designed place";
    EXPECT_EQ(w->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(w->font().pointSize(), 8);
    ASSERT_EQ(Find<QTabWidget>(*w, "pgcMain")->count(), 2);
    EXPECT_EQ(Find<QTabWidget>(*w, "pgcMain")->tabText(0), U("パッケージ情報"));
    EXPECT_EQ(Find<QTabWidget>(*w, "pgcMain")->widget(0)->objectName(), QStringLiteral("tbsPackageInfo"));
    EXPECT_EQ(Find<QTabWidget>(*w, "pgcMain")->tabText(1), U("言語とテキスト"));
    EXPECT_EQ(Find<QTabWidget>(*w, "pgcMain")->widget(1)->objectName(), QStringLiteral("tbsLanguage"));
    EXPECT_EQ(Find<QTabWidget>(*w, "pgcMain")->currentIndex(), 0);
    // Each page carries its own imgCharSet label, whose tooltip names that page's character set.
    EXPECT_EQ(Find<QTabWidget>(*w, "pgcMain")->widget(0)->findChild<QLabel*>(QStringLiteral("imgCharSet"))->toolTip(),
              U("このページの文字コードはANSIです"));
    EXPECT_EQ(Find<QTabWidget>(*w, "pgcMain")->widget(1)->findChild<QLabel*>(QStringLiteral("imgCharSet"))->toolTip(),
              U("このページの文字コードはUNICODEです"));
    EXPECT_EQ(w->statusBar()->objectName(), QStringLiteral("stbMain"));
    for (const char* name : {"txtPackageTitle", "chkMakeAgree", "cboColorDepth", "cboIconSize", "txtIconDir", "lvIcon",
                             "gbxMainIcon", "imgMainIcon", "gbxBannerImage", "imgBannerImage", "gbxBannerURL",
                             "cboBannerURL", "tntcboLanguage", "tntbtnAddLang", "csplLanguage", "tntboxLanguage",
                             "tnttxtFontName", "tntbtnRefFontName", "wseFontSize", "tnttxtLabelDragDrop",
                             "tnttxtTitleError", "tnttxtReadme"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // These names are found as QObject rather than QWidget, so they need not be widgets.
    for (const char* name : {"ddForm", "ddIcon", "ddMainIcon", "ddBanner"})
        EXPECT_NE(w->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(BuilderWindowTest, EveryActionCarriesItsCaptionHintsAndShortcut) {
    auto w = MakeWindow();
    for (const TExpectedAction& e : kActions) {
        SCOPED_TRACE(e.Name);
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(e.Name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), U(e.Caption));
        // The tooltip is checked only when the row gives one, since QAction::toolTip() falls back
        // to the action's text when none is set.
        if (*e.ToolTip) {
            EXPECT_EQ(a->toolTip(), U(e.ToolTip));
        }
        EXPECT_EQ(a->statusTip(), U(e.StatusTip));
        // An empty string parses to an empty key sequence, which matches an action without a
        // shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(e.Shortcut), QKeySequence::PortableText));
        // Every action in the table starts enabled except actDeleteSelectedIcon, which follows the
        // icon list's focus.
        EXPECT_EQ(a->isEnabled(), std::string(e.Name) != "actDeleteSelectedIcon");
    }
    // The four recent-project slots exist whatever the list holds. With no stored entries all are
    // hidden, and none has a shortcut.
    for (int i = 1; i <= 4; ++i) {
        QAction* recent = w->findChild<QAction*>(QStringLiteral("actRecent%1").arg(i));
        ASSERT_NE(recent, nullptr);
        EXPECT_FALSE(recent->isVisible()) << "an empty slot is hidden";
        EXPECT_TRUE(recent->shortcut().isEmpty());
    }
    EXPECT_TRUE(Action(*w, "actCompressOptDontIcon")->isCheckable());
    // The option toggles on trigger alone, without any seam call such as a dialog or message.
    Action(*w, "actCompressOptDontIcon")->trigger();
    EXPECT_TRUE(Action(*w, "actCompressOptDontIcon")->isChecked());
    EXPECT_TRUE(FSeams.Calls().empty());
}

TEST_F(BuilderWindowTest, MenusAndToolbarShowTheActionsInOrder) {
    auto w = MakeWindow();
    QStringList menus;
    // Each top-level menu is described recursively and compared in menu-bar order.
    for (QAction* top : w->menuBar()->actions()) menus << Describe(top->menu());
    EXPECT_EQ(menus, (QStringList{
                         U("ファイル(&F): actNewProject actOpenProjectFile [最近開いたプロジェクト(&R): actRecent1 "
                           "actRecent2 actRecent3 actRecent4] - actSaveProjectFile actSaveAsProjectFile - actFileExit"),
                         U("プロジェクト(&P): actOpenMainIcon [バナー画像(&B): actOpenBannerImage actDeleteBanner] - "
                           "actOpenIcon actDeleteSelectedIcon actDeleteAllIcon - actCompile actCompress actCompressAs "
                           "[圧縮オプション(&O): actCompressOptDontIcon] [パッケージの種類: actTargetWindows actTargetLinux]"),
                         U("テスト(&T): actRun actKill"),
                         U("ヘルプ(&H): actOpenReadme actOpenManual - [表示言語: actLanguageJapanese actLanguageEnglish] - "
                           "actAbout"),
                     }));
    // Takes the first toolbar found among the window's children.
    QToolBar* bar = w->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList tools;
    for (QAction* a : bar->actions()) tools << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(tools.join(QLatin1Char(' ')),
              QStringLiteral("actNewProject actOpenProjectFile actSaveProjectFile - actCompile actCompress actRun - "
                             "actOpenIcon actDeleteSelectedIcon actDeleteAllIcon actUpSelectedIcon actDownSelectedIcon"));
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The toolbar shows icons only, so an action without an icon would appear as an empty button.
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        }
}

TEST_F(BuilderWindowTest, DeleteSelectedIsEnabledExactlyWhileTheListHasTheFocus) {
    auto w = MakeWindow();
    // The window must be active before setFocus can move focus between its widgets.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QAction* del = Action(*w, "actDeleteSelectedIcon");
    EXPECT_FALSE(del->isEnabled());
    Find<QTreeWidget>(*w, "lvIcon")->setFocus();
    EXPECT_TRUE(del->isEnabled());
    Find<QLineEdit>(*w, "txtPackageTitle")->setFocus();
    EXPECT_FALSE(del->isEnabled());
}

TEST_F(BuilderWindowTest, ExitClosesThroughTheNormalClosePath) {
    auto w = MakeWindow();
    // Exit must go through the same close path as closing the window, which is why closing writes
    // the settings file.
    Action(*w, "actFileExit")->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(FileExists(SettingsFile())) << "closing writes the settings";
}

// Takes Qt's translations away again, so that later tests see the texts they expect.
void RemoveQtTranslations() {
    // Only direct children of the application are removed, and each is deleted after removal
    // because it is no longer installed.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

TEST_F(BuilderWindowTest, StartMakesTheWindowsAndReadsTheOwnVersion) {
    // StartBuilder makes the main window together with its secondary windows. The checks cover the
    // application name, the version read at start, the dialogs' titles and size, the parent of the
    // language dialog, and the built-in three-size icon.
    const std::unique_ptr<TfrmBuilderMain> w = StartBuilder(*qApp);
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("QuorvaneBuilder"));
    EXPECT_EQ(AppVersion.Text, QV_PROJECT_VERSION);
    EXPECT_EQ(AppVersion.Build, 2);
    EXPECT_EQ(w->EditLanguageList().windowTitle(), U("言語の編集"));
    EXPECT_EQ(w->EditLanguageList().size(), QSize(393, 163));
    EXPECT_EQ(w->VersionInfo().windowTitle(), U("QuorvaneBuilder のバージョン情報"));
    EXPECT_EQ(w->EditLanguageList().parent(), w.get());
    EXPECT_EQ(QApplication::windowIcon().availableSizes().size(), 3) << "the built-in icon";
    // Removes the translations this start installed, so that later tests get untranslated texts.
    RemoveQtTranslations();
}

TEST(BuilderStartup, QtsOwnDialogsAndMenusSpeakJapanese) {
    ASSERT_TRUE(InstallQtTranslations(*qApp)) << "Qt's Japanese translations are installed by scripts/setup";
    // Each dialog is forced non-native, so that Qt's own widgets, whose texts come from the
    // installed translations, are created and can be found.
    QFileDialog files(nullptr, QString(), QString(), QStringLiteral("*.ico"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFiles);
    QFileDialog folders;
    folders.setOption(QFileDialog::DontUseNativeDialog);
    folders.setFileMode(QFileDialog::Directory);
    QFontDialog fonts;
    fonts.setOption(QFontDialog::DontUseNativeDialog);
    // Each pair gives a dialog and one of its standard buttons, and japanese[i] holds the expected
    // caption for pair i.
    const std::pair<QDialog*, QDialogButtonBox::StandardButton> buttons[] = {
        {&files, QDialogButtonBox::Open}, {&files, QDialogButtonBox::Cancel}, {&folders, QDialogButtonBox::Cancel},
        {&fonts, QDialogButtonBox::Ok}, {&fonts, QDialogButtonBox::Cancel}};
    const QString japanese[] = {U("開く(&O)"), U("キャンセル"), U("キャンセル"), U("OK"), U("キャンセル")};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const auto* box = buttons[i].first->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(buttons[i].second), nullptr) << i;
        EXPECT_EQ(box->button(buttons[i].second)->text(), japanese[i]) << i;
    }
    EXPECT_EQ(fonts.findChild<QLabel*>()->text(), U("フォント(&F)"));
    QLineEdit field;
    // createStandardContextMenu hands ownership of the new menu to the caller, hence the
    // unique_ptr. section() keeps only the text before the tab, dropping the shortcut part of the
    // caption.
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    EXPECT_EQ(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0), U("元に戻す(&U)"));
    RemoveQtTranslations();
}

TEST(BuilderStartup, TheWindowIconIsTheBuiltInIcon) {
    const QIcon icon = BuilderWindowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    TQVIcon builtIn;
    builtIn.LoadFromResourceName(kDefaultPackageIconResource);
    // Entry 2 is the 48-pixel image, since the entries run 16, 32 and 48.
    const std::unique_ptr<TDIBitmap> bitmap = builtIn.GetImageBitmap(2);
    const QImage image = icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
    // Compares the centre pixel of the 48x48 pixmap with the same pixel of the resource's bitmap.
    EXPECT_EQ(image.pixel(24, 24), bitmap->Color(24, 24));
}

TEST(BuilderResources, DefaultIconVersionBlockAndBanner) {
    TQVIcon icon;
    icon.LoadFromResourceName(kDefaultPackageIconResource);
    // The default icon holds three 32-bit entries of 16, 32 and 48 pixels, and each must yield a
    // bitmap.
    ASSERT_EQ(icon.Count(), 3);
    const int sizes[] = {16, 32, 48};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(icon.GetEntry(i).Width, sizes[i]);
        EXPECT_EQ(icon.GetEntry(i).BitCount, 32);
        EXPECT_NE(icon.GetImageBitmap(i), nullptr);
    }
    // The version resource must equal, byte for byte, the file kept in the source tree.
    EXPECT_EQ(BuilderRawResource(kDefaultVersionResource),
              ReadWholeFile(std::string(QV_SOURCE_DIR) + "/resources/builder/VERRESBIN.bin"));
    const Bytes png = BuilderRawResource(kDefaultBannerResource);
    // Wraps the resource bytes in a QByteArray so that Qt can decode them as PNG. The banner must
    // be 88x31 and indexed 8-bit.
    const QImage banner = QImage::fromData(QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size())), "PNG");
    EXPECT_EQ(banner.size(), QSize(88, 31));
    EXPECT_EQ(banner.format(), QImage::Format_Indexed8);
}

}  // namespace
}  // namespace qv
