/*
 * Builds the builder window's actions from one static table and lays them out in menus and a
 * toolbar. The constructor makes one action per table row, with its caption, hint, shortcut,
 * picture and check group. The menus and the toolbar then look actions up by name, so their lists
 * may only name rows of the table. Menu lists are flat: "-" adds a separator, and "@name" opens a
 * submenu that runs to the next "@". Retranslate rewrites captions and hints from the same table,
 * leaving the four recent-file items to the window.
 */
#include "builder/TBuilderCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <utility>

#include "builder/TKeptText.h"

// The pictures are compiled into this static library; a library's resources must be registered
// by name, outside any namespace.
static void InitToolbarPictures() { Q_INIT_RESOURCE(toolbar); }

namespace qv {
namespace {

using K = TCommandKind;

// A separator in a menu or toolbar list; a submenu is "@name" followed by its items and "@".
constexpr const char* kSeparator = "-";
// Must equal the context given to QT_TRANSLATE_NOOP in the table and in kMenuCaptions, since
// translate looks texts up by it. With another context the Japanese sources stay on screen.
constexpr char kContext[] = "TBuilderCommands";

// The captions of the menus and submenus by their names.
constexpr std::pair<const char*, const char*> kMenuCaptions[] = {
    {"mnuFile", QT_TRANSLATE_NOOP("TBuilderCommands", "ファイル(&F)")},
    {"mnuRecent", QT_TRANSLATE_NOOP("TBuilderCommands", "最近開いたプロジェクト(&R)")},
    {"mnuProject", QT_TRANSLATE_NOOP("TBuilderCommands", "プロジェクト(&P)")},
    {"mnuBanner", QT_TRANSLATE_NOOP("TBuilderCommands", "バナー画像(&B)")},
    {"mnuCompressOption", QT_TRANSLATE_NOOP("TBuilderCommands", "圧縮オプション(&O)")},
    {"mnuPackageTarget", QT_TRANSLATE_NOOP("TBuilderCommands", "パッケージの種類")},
    {"mnuTest", QT_TRANSLATE_NOOP("TBuilderCommands", "テスト(&T)")},
    {"mnuHelp", QT_TRANSLATE_NOOP("TBuilderCommands", "ヘルプ(&H)")},
    {"mnuDisplayLanguage", QT_TRANSLATE_NOOP("TBuilderCommands", "表示言語")},
};

// A menu of the given name, its caption kept for a change of language.
QMenu* NamedMenu(QMenu* menu, const QString& name) {
    // A menu whose name has no row in kMenuCaptions gets no caption and keeps the empty title it
    // was made with.
    menu->setObjectName(name);
    for (const auto& [menuName, caption] : kMenuCaptions)
        if (name == QLatin1String(menuName)) TKeptText(menu).translate(kContext, caption);
    return menu;
}

}  // namespace

// Built once on the first call; the constructor, ShowTexts and Retranslate all read this same
// vector. The recent rows carry only "&1 " to "&4 ", and the language and target names are not
// marked for translation, so translate returns them unchanged.
const std::vector<TCommandSpec>& TBuilderCommands::Table() {
    static const std::vector<TCommandSpec> table{
        {"actNewProject", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "新規作成(&N)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "新規作成"), "Ctrl+N", "new"},
        {"actOpenProjectFile", K::FileOpen, QT_TRANSLATE_NOOP("TBuilderCommands", "プロジェクトを開く(&O)..."),
         QT_TRANSLATE_NOOP("TBuilderCommands", "プロジェクトを開く|既存のファイルを開く"), "Ctrl+O", "open"},
        {"actRecent1", K::Command, "&1 ", "", "", ""},
        {"actRecent2", K::Command, "&2 ", "", "", ""},
        {"actRecent3", K::Command, "&3 ", "", "", ""},
        {"actRecent4", K::Command, "&4 ", "", "", ""},
        {"actSaveProjectFile", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "上書き保存(&S)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "上書き保存"), "Ctrl+S", "save"},
        {"actSaveAsProjectFile", K::FileSave, QT_TRANSLATE_NOOP("TBuilderCommands", "プロジェクトに名前を付けて保存(&E)..."),
         QT_TRANSLATE_NOOP("TBuilderCommands", "名前を付けて保存|現在のファイルに新しい名前をつけて保存"), "Shift+Ctrl+S", "save_as"},
        {"actFileExit", K::Exit, QT_TRANSLATE_NOOP("TBuilderCommands", "終了(&X)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "終了|アプリケーションを終了する"), "Ctrl+Q", "exit"},
        {"actOpenMainIcon", K::FileOpen, QT_TRANSLATE_NOOP("TBuilderCommands", "パッケージのアイコン(&M)..."),
         QT_TRANSLATE_NOOP("TBuilderCommands", "開く|既存のファイルを開く"), "Ctrl+M", "package_icon"},
        {"actOpenBannerImage", K::FileOpen, QT_TRANSLATE_NOOP("TBuilderCommands", "画像ファイルを開く(&B)..."),
         QT_TRANSLATE_NOOP("TBuilderCommands", "画像を選択"), "Ctrl+B", "banner"},
        {"actDeleteBanner", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "バナーを削除(&D)"), "", "Shift+Ctrl+B", ""},
        {"actOpenIcon", K::FileOpen, QT_TRANSLATE_NOOP("TBuilderCommands", "アイコンを追加する(&I)..."),
         QT_TRANSLATE_NOOP("TBuilderCommands", "アイコンを追加する|既存のファイルを開く"), "Ctrl+I", "add_icon"},
        {"actDeleteSelectedIcon", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "選択したアイコンを削除(&L)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "選択したアイコンを削除"), "Del", "delete"},
        {"actDeleteAllIcon", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "すべてのアイコンを削除(&A)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "すべてのアイコンを削除"), "Shift+Del", "delete_all"},
        {"actUpSelectedIcon", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "上へ(&U)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "上へ"), "", "up"},
        {"actDownSelectedIcon", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "下へ(&D)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "下へ"), "", "down"},
        {"actCompile", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "パッケージ作成(&C)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "パッケージ作成"), "Ctrl+F9", "compile"},
        {"actCompress", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "圧縮パッケージ作成(&P)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "圧縮パッケージを作成"), "Ctrl+F8", "compress"},
        {"actCompressAs", K::FileSave, QT_TRANSLATE_NOOP("TBuilderCommands", "名前を付けて圧縮パッケージ作成(&N)..."),
         QT_TRANSLATE_NOOP("TBuilderCommands", "名前を付けて圧縮パッケージ作成"),
         "Shift+Ctrl+F9", ""},
        {"actCompressOptDontIcon", K::CheckItem, QT_TRANSLATE_NOOP("TBuilderCommands", "アイコンリソースを圧縮しない(&I)"), "", "", ""},
        {"actTargetWindows", K::RadioItem, "Windows", "", "", ""},
        {"actTargetLinux", K::RadioItem, "Linux", "", "", ""},
        {"actRun", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "動作テスト実行(&R)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "動作テスト実行"), "F9", "run"},
        {"actKill", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "実行中の動作テストを強制終了(&K)"),
         QT_TRANSLATE_NOOP("TBuilderCommands", "実行中の動作テストを強制終了"), "Shift+F8", "kill"},
        {"actOpenReadme", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "Readmeを読む(&R)"), "", "", ""},
        {"actOpenManual", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "マニュアルを読む(&M)"), "", "", ""},
        {"actLanguageJapanese", K::LanguageItem, "日本語", "", "", ""},
        {"actLanguageEnglish", K::LanguageItem, "English", "", "", ""},
        {"actAbout", K::Command, QT_TRANSLATE_NOOP("TBuilderCommands", "バージョン情報(&A)"), "", "", "about"},
    };
    return table;
}

// section returns the text before the first "|", or the whole hint when there is none. For
// example, "プロジェクトを開く|既存のファイルを開く" gives "プロジェクトを開く", and an empty hint gives an empty tip.
QString TBuilderCommands::ShortHint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }

QString TBuilderCommands::LongHint(const QString& hint) {
    const int bar = hint.indexOf(QLatin1Char('|'));
    // Everything after the first "|", so a long hint may itself contain further bars; without a
    // bar the whole hint is returned.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void TBuilderCommands::SetHint(QAction* action, const QString& hint) {
    // An action keeps the whole hint; Qt would show the caption as tool tip for an empty one.
    action->setProperty("hint", hint);
    action->setToolTip(ShortHint(hint));
    action->setStatusTip(LongHint(hint));
}

// The order matters. The groups must exist before MakeAction adds to them, and FActions must be
// filled before the recent items and the menus and toolbar look actions up by name, since Action
// returns nullptr for a name not yet stored.
TBuilderCommands::TBuilderCommands(QMainWindow* window) : QObject(window) {
    // Registers the compiled-in pictures before any action's icon files are added from the
    // resource paths.
    InitToolbarPictures();
    setObjectName(QStringLiteral("actmgrMain"));
    FRadioItems = new QActionGroup(this);
    FRadioItems->setExclusive(true);
    FLanguageItems = new QActionGroup(this);
    FLanguageItems->setExclusive(true);
    // Each action is parented to the window, not to this object, while the two groups are children
    // of this object.
    for (const TCommandSpec& spec : Table()) FActions[QString::fromUtf8(spec.Name)] = MakeAction(window, spec);
    for (int i = 0; i < kRecentCount; ++i) {
        FRecent[size_t(i)] = Action(QStringLiteral("actRecent%1").arg(i + 1));
        FRecent[size_t(i)]->setVisible(false);  // shown only while it holds a path
    }
    // Enabled exactly while the icon list has the keyboard focus.
    Action(QStringLiteral("actDeleteSelectedIcon"))->setEnabled(false);
    // Windows packages unless the settings say otherwise.
    Action(QStringLiteral("actTargetWindows"))->setChecked(true);
    BuildMenus(window);
    BuildToolBar(window);
}

QAction* TBuilderCommands::MakeAction(QMainWindow* window, const TCommandSpec& spec) {
    auto* action = new QAction(window);
    action->setObjectName(QString::fromUtf8(spec.Name));
    ShowTexts(action, spec);
    // An empty shortcut string is skipped. PortableText makes a text such as "Shift+Ctrl+S" parse
    // the same way on every platform.
    if (*spec.Shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(spec.Shortcut), QKeySequence::PortableText));
    if (*spec.Picture) {
        QIcon icon;
        // A picture name such as "open" adds ":/toolbar/open_16.png" and ":/toolbar/open_24.png".
        // QIcon picks the closer size where it is drawn, so the 24-pixel toolbar uses the second
        // file.
        for (const char* size : {"16", "24"})
            icon.addFile(QStringLiteral(":/toolbar/%1_%2.png").arg(QLatin1String(spec.Picture), QLatin1String(size)));
        action->setIcon(icon);
    }
    if (spec.Kind == TCommandKind::CheckItem || spec.Kind == TCommandKind::RadioItem ||
        spec.Kind == TCommandKind::LanguageItem) {
        action->setCheckable(true);
    }
    // Both groups are exclusive, so checking Linux unchecks Windows, and checking English unchecks
    // Japanese.
    if (spec.Kind == TCommandKind::RadioItem) FRadioItems->addAction(action);
    if (spec.Kind == TCommandKind::LanguageItem) FLanguageItems->addAction(action);
    // The kind is stored as an int, so a reader of this property casts it back to TCommandKind.
    action->setProperty("commandKind", int(spec.Kind));
    window->addAction(action);  // shortcuts work while the menu bar is closed
    return action;
}

void TBuilderCommands::ShowTexts(QAction* action, const TCommandSpec& spec) {
    // The names of the languages have no translation: each is shown in its own language.
    action->setText(QCoreApplication::translate(kContext, spec.Caption));
    // translate of an empty hint gives an empty string, so SetHint clears both tips for rows
    // without a hint.
    SetHint(action, QCoreApplication::translate(kContext, spec.Hint));
}

void TBuilderCommands::Retranslate() {
    // The recent items show their paths, which the window keeps up to date.
    for (const TCommandSpec& spec : Table())
        if (QAction* action = Action(QString::fromUtf8(spec.Name)); std::find(FRecent.begin(), FRecent.end(), action) == FRecent.end())
            ShowTexts(action, spec);
}

QAction* TBuilderCommands::Action(const QString& name) const {
    const auto found = FActions.find(name);
    return found == FActions.end() ? nullptr : found->second;
}

// Example: in the File list, "@mnuRecent" collects "actRecent1" to "actRecent4" and stops at "@".
// The outer ++i then steps past that "@" to the separator. A submenu with no closing "@" takes the
// rest of the list.
void TBuilderCommands::FillMenu(QMenu* menu, const std::vector<const char*>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const QString item = QString::fromUtf8(items[i]);
        if (item == QLatin1String(kSeparator)) {
            menu->addSeparator();
        } else if (item.startsWith(QLatin1Char('@'))) {
            // "@name", its items, then "@"
            std::vector<const char*> sub;
            for (++i; i < items.size() && QString::fromUtf8(items[i]) != QLatin1String("@"); ++i) sub.push_back(items[i]);
            // The submenu is made with an empty title, and NamedMenu gives it its name and its
            // kept caption.
            FillMenu(NamedMenu(menu->addMenu(QString()), item.mid(1)), sub);
        } else {
            menu->addAction(Action(item));
        }
    }
}

QMenu* TBuilderCommands::AddMenu(QMenuBar* bar, const char* name, const std::vector<const char*>& items) {
    // Each top-level menu is added to the bar in call order, so the order of the AddMenu calls
    // below is the order of the menu bar.
    QMenu* menu = NamedMenu(bar->addMenu(QString()), QString::fromLatin1(name));
    FillMenu(menu, items);
    return menu;
}

void TBuilderCommands::BuildMenus(QMainWindow* window) {
    FMenuBar = new QMenuBar(window);
    FMenuBar->setObjectName(QStringLiteral("mnuMain"));
    AddMenu(FMenuBar, "mnuFile",
            {"actNewProject", "actOpenProjectFile", "@mnuRecent", "actRecent1", "actRecent2",
             "actRecent3", "actRecent4", "@", kSeparator, "actSaveProjectFile", "actSaveAsProjectFile", kSeparator,
             "actFileExit"});
    AddMenu(FMenuBar, "mnuProject",
            {"actOpenMainIcon", "@mnuBanner", "actOpenBannerImage", "actDeleteBanner", "@", kSeparator,
             "actOpenIcon", "actDeleteSelectedIcon", "actDeleteAllIcon", kSeparator, "actCompile", "actCompress",
             "actCompressAs", "@mnuCompressOption", "actCompressOptDontIcon", "@",
             "@mnuPackageTarget", "actTargetWindows", "actTargetLinux", "@"});
    AddMenu(FMenuBar, "mnuTest", {"actRun", "actKill"});
    AddMenu(FMenuBar, "mnuHelp", {"actOpenReadme", "actOpenManual", kSeparator, "@mnuDisplayLanguage",
                                  "actLanguageJapanese", "actLanguageEnglish", "@", kSeparator, "actAbout"});
    // setMenuBar gives the bar to the window, which owns and shows it from then on.
    window->setMenuBar(FMenuBar);
}

void TBuilderCommands::BuildToolBar(QMainWindow* window) {
    FToolBar = new QToolBar(window);
    FToolBar->setObjectName(QStringLiteral("tlbMain"));
    FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FToolBar->setMovable(false);
    FToolBar->setFloatable(false);
    // 24 pixels matches the "_24.png" pictures each action gets, so toolbar icons are not scaled.
    FToolBar->setIconSize(QSize(24, 24));
    for (const char* item : {"actNewProject", "actOpenProjectFile", "actSaveProjectFile", kSeparator, "actCompile",
                             "actCompress", "actRun", kSeparator, "actOpenIcon", "actDeleteSelectedIcon",
                             "actDeleteAllIcon", "actUpSelectedIcon", "actDownSelectedIcon"}) {
        // Only "-" is special here; the toolbar has no submenus, and every other item is an action
        // name from the table.
        if (QString::fromUtf8(item) == QLatin1String(kSeparator))
            FToolBar->addSeparator();
        else
            FToolBar->addAction(Action(QString::fromUtf8(item)));
    }
    window->addToolBar(Qt::TopToolBarArea, FToolBar);
}

}  // namespace qv
