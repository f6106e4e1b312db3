/*
 * The builder's main window: it builds the two tab pages and the status bar, binds each command,
 * drop target and page signal to a handler, and hands the project's data to TBuilderProject and
 * the package's building and test runs to TPackageProduction. The window is also the TProjectView
 * and TProductionView they report back to, so title, status bar and recent menu follow their
 * calls. Stored settings are applied once, just before the window is first made visible, and the
 * project named by the first argument is loaded when the window first shows. Closing asks to save
 * unsaved changes, waits while the compressor runs, and writes the settings last.
 */
#include "builder/TfrmBuilderMain.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "builder/TBuilderCommands.h"
#include "builder/TBuilderLanguage.h"
#include "builder/TBuilderProject.h"
#include "builder/TIconListEditor.h"
#include "builder/TKeptText.h"
#include "builder/TLanguagePage.h"
#include "builder/TPackageInfoPage.h"
#include "builder/TPackagePathField.h"
#include "builder/TPackageProduction.h"
#include "builder/TPictureClick.h"
#include "builder/TPriorityShortcut.h"
#include "builder/TfrmEditLanguageList.h"
#include "builder/TfrmVersionInfo.h"
#include "builder/core/TBuilderSettings.h"
#include "common/PathEdit.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/text/TIniFile.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TDropFileTarget.h"
#include "platform/qt/TQvApplication.h"
#include "platform/qt/TSystemSeams.h"

namespace qv {
namespace {

// Translation context for this window's texts; the QT_TRANSLATE_NOOP marks below must use the same
// string so their entries are found at run time.
constexpr char kContext[] = "TfrmBuilderMain";
// Dialog filters are pairs of "description|pattern" joined by "|", and each pair is one entry the
// dialog offers.
constexpr const char* kProjectFilter =
    QT_TRANSLATE_NOOP("TfrmBuilderMain", "QuorvaneBuilderプロジェクト(*.ipp)|*.ipp|すべてのファイル(*.*)|*.*");
// The second entry repeats the project pattern, so only the chosen filter index tells the two
// entries apart.
constexpr const char* kSaveAsFilter =
    QT_TRANSLATE_NOOP("TfrmBuilderMain", "QuorvaneBuilderプロジェクト(*.ipp)|*.ipp|フォルダを作成して保存|*.ipp");
// One-based filter index of the folder-making entry of kSaveAsFilter; the save-as accept handler
// tests for it, and settings store it.
constexpr int kSaveAsMakeFolder = 2;
constexpr const char* kIconFilter = QT_TRANSLATE_NOOP("TfrmBuilderMain", "アイコンファイル(*.ico)|*.ico");
constexpr const char* kPictureFilter = QT_TRANSLATE_NOOP("TfrmBuilderMain",
    "画像ファイル(*.bmp, *.png, *.jpg, *.jpeg, *.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.gif|Windowsビットマップ(*.bmp)|*.bmp|"
    "PNGイメージ(*.png)|*.png|Jpegイメージ(*.jpg, *.jpeg)|*.jpg;*.jpeg|GIFイメージ(*.gif)|*.gif");

// Every dialog gets this window as parent; only the project and package save dialogs pass a
// default extension and ask before overwriting.
TFileDialogRequest DialogRequest(QWidget* parent, const char* defaultExt = "", bool overwritePrompt = false) {
    TFileDialogRequest request;
    request.Parent = parent;
    request.DefaultExt = QString::fromLatin1(defaultExt);
    request.OverwritePrompt = overwritePrompt;
    return request;
}

// The help documents: the Japanese ones and their English translations.
const char* HelpFile(bool manual) {
    const bool english = TBuilderLanguage::Current() == TDisplayLanguage::English;
    if (manual) return english ? "manual_en.txt" : "manual.txt";
    return english ? "readme_en.txt" : "readme.txt";
}

// The design size of the icon list's thumbnails, used whenever a stored size is unusable.
constexpr int kDefaultThumbnailWidth = 340;
constexpr int kDefaultThumbnailHeight = 48;

// Thumbnail sizes that cannot make a picture (0 or below, or absurdly large) fall back to the
// design's size.
int ThumbnailDimension(int value, int fallback, int limit) { return value > 0 && value <= limit ? value : fallback; }

}  // namespace

// The file dialogs are members built here in the initializer list, so the Bind* calls can hold
// references to them for the window's whole life.
TfrmBuilderMain::TfrmBuilderMain(TBuilderPlaces places, std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent),
      FPlaces(std::move(places)),
      FArguments(std::move(arguments)),
      odlProject(TFileDialogKind::Open, DialogRequest(this)),
      sdlProject(TFileDialogKind::Save, DialogRequest(this, "ipp", true)),
      odlIcon(TFileDialogKind::OpenMany, DialogRequest(this)),
      odlMainIcon(TFileDialogKind::Open, DialogRequest(this)),
      odlBannerImage(TFileDialogKind::Open, DialogRequest(this)),
      sdlCompressAs(TFileDialogKind::Save, DialogRequest(this, TPackageTarget().DefaultExt(), true)) {
    // FormCreate: the package icon starts empty, the test run none, the edited mark clear.
    FProgramDir = AppendBackslash(FPlaces.ProgramDir);
    // Filters are given as source texts with their context, so a later change of display language
    // can translate them again.
    odlProject.SetFilterSource(kContext, kProjectFilter);
    sdlProject.SetFilterSource(kContext, kSaveAsFilter);
    odlIcon.SetFilterSource(kContext, kIconFilter);
    odlMainIcon.SetFilterSource(kContext, kIconFilter);
    odlBannerImage.SetFilterSource(kContext, kPictureFilter);
    // The order matters: BindCommands and BindDrops use the commands and pages that BuildWindow
    // creates.
    BuildWindow();
    BindCommands();
    BindDrops();
    ShowDisplayLanguage();
}

TfrmBuilderMain::~TfrmBuilderMain() {
    // The children go after this body; focus leaving one of them must no longer reach the
    // commands, which may be gone by then.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // FormDestroy
    try {
        // Ends a running test run so it does not outlive the window.
        actKillExecute();
    } catch (...) {
        // A test run that cannot be ended is left to itself; the window goes anyway.
    }
}

void TfrmBuilderMain::BuildWindow() {
    setObjectName(QStringLiteral("frmBuilderMain"));
    // Resize and move before the window exists, so these design bounds stand until LoadSettings
    // replaces them on the first show.
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Placed by its frame, as the stored place is: moved before the window system makes it.
    resize(kDesignWidth, kDesignHeight);
    move(kDesignLeft, kDesignTop);
    FCommands = new TBuilderCommands(this);

    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    // The package page gets the command set so its buttons can use the shared actions.
    FPackageInfo = new TPackageInfoPage(*FCommands, pgcMain);
    FLanguage = new TLanguagePage(pgcMain);
    pgcMain->addTab(FPackageInfo, QString());
    pgcMain->addTab(FLanguage, QString());
    // TKeptText keeps the source text of each tab caption, so Retranslate can set it again in the
    // new language.
    TKeptText(FPackageInfo, TKeptText::Tab).translate(kContext, QT_TRANSLATE_NOOP("TfrmBuilderMain", "パッケージ情報"));
    TKeptText(FLanguage, TKeptText::Tab).translate(kContext, QT_TRANSLATE_NOOP("TfrmBuilderMain", "言語とテキスト"));
    setCentralWidget(pgcMain);
    // This window is both views the project and the production report to; the project must exist
    // before the production, which works on it.
    TProjectView& projectView = *this;
    TProductionView& productionView = *this;
    FProject = std::make_unique<TBuilderProject>(FProgramDir, *FPackageInfo, *FLanguage, projectView);
    FProduction = new TPackageProduction(*FProject, productionView, FProgramDir, this);

    stbMain = new QStatusBar(this);
    stbMain->setObjectName(QStringLiteral("stbMain"));
    stbMain->setSizeGripEnabled(true);
    FStatusLabel = new QLabel(stbMain);
    FStatusLabel->setObjectName(QStringLiteral("stbMainText"));
    stbMain->addWidget(FStatusLabel, 1);
    FPackageField = new TPackagePathField(stbMain);
    stbMain->addPermanentWidget(FPackageField);
    setStatusBar(stbMain);
    // The icon list exists only now, so the design thumbnail size can be set here and not before.
    SetThumbnailSize(kDefaultThumbnailWidth, kDefaultThumbnailHeight);
}

// Commands are looked up by object name; the names used in this file must match those made by
// TBuilderCommands.
QAction* TfrmBuilderMain::Action(const char* name) const { return FCommands->Action(QString::fromLatin1(name)); }

// Finds a file dialog member by its field name; an unknown name throws std::invalid_argument and
// is not quietly ignored.
const TFileDialogState& TfrmBuilderMain::FileDialog(const char* name) const {
    const std::pair<const char*, const TFileDialogState*> dialogs[] = {
        {"odlProject", &odlProject},         {"sdlProject", &sdlProject},   {"odlIcon", &odlIcon},
        {"odlMainIcon", &odlMainIcon}, {"odlBannerImage", &odlBannerImage}, {"sdlCompressAs", &sdlCompressAs}};
    for (const auto& [dialogName, dialog] : dialogs)
        if (std::strcmp(dialogName, name) == 0) return *dialog;
    throw std::invalid_argument(std::string("no file dialog named ") + name);
}

void TfrmBuilderMain::BindAction(const char* name, void (TfrmBuilderMain::*handler)()) {
    // Each handler runs inside TQvApplication::Guarded, so an error raised by a command goes there
    // and not back into the signal call.
    connect(Action(name), &QAction::triggered, this, [this, handler] { TQvApplication::Guarded([this, handler] { (this->*handler)(); }); });
}

void TfrmBuilderMain::BindFileAction(const char* name, TFileDialogState& dialog, void (TfrmBuilderMain::*before)(),
                                     void (TfrmBuilderMain::*accept)()) {
    // The dialog is caught by reference: it is a member of this window, and the connection ends
    // with the window.
    connect(Action(name), &QAction::triggered, this,
            [this, &dialog, before, accept] { TQvApplication::Guarded([&] { ExecuteFileAction(dialog, before, accept); }); });
}

void TfrmBuilderMain::ExecuteFileAction(TFileDialogState& dialog, void (TfrmBuilderMain::*before)(),
                                        void (TfrmBuilderMain::*accept)()) {
    // The before step runs even when the dialog is then cancelled; accept runs only when Execute
    // reports a choice.
    if (before) (this->*before)();
    if (dialog.Execute()) (this->*accept)();
}

void TfrmBuilderMain::BindCommands() {
    BindAction("actNewProject", &TfrmBuilderMain::actNewProjectExecute);
    BindFileAction("actOpenProjectFile", odlProject, nullptr, &TfrmBuilderMain::actOpenProjectFileAccept);
    BindAction("actSaveProjectFile", &TfrmBuilderMain::actSaveProjectFileExecute);
    BindFileAction("actSaveAsProjectFile", sdlProject, &TfrmBuilderMain::actSaveAsProjectFileBeforeExecute,
                   &TfrmBuilderMain::actSaveAsProjectFileAccept);
    // Exit just asks for a close, so it goes through closeEvent with its save question and the
    // wait for the compressor.
    connect(Action("actFileExit"), &QAction::triggered, this, &QWidget::close);
    BindAction("actOpenReadme", &TfrmBuilderMain::actOpenReadmeExecute);
    BindAction("actOpenManual", &TfrmBuilderMain::actOpenManualExecute);
    BindAction("actAbout", &TfrmBuilderMain::actAboutExecute);
    BindAction("actLanguageJapanese", &TfrmBuilderMain::actLanguageJapaneseExecute);
    BindAction("actLanguageEnglish", &TfrmBuilderMain::actLanguageEnglishExecute);
    BindAction("actCompile", &TfrmBuilderMain::actCompileExecute);
    BindAction("actCompress", &TfrmBuilderMain::actCompressExecute);
    BindFileAction("actCompressAs", sdlCompressAs, &TfrmBuilderMain::actCompressAsBeforeExecute,
                   &TfrmBuilderMain::actCompressAsAccept);
    BindAction("actCompressOptDontIcon", &TfrmBuilderMain::actCompressOptDontIconExecute);
    BindAction("actRun", &TfrmBuilderMain::actRunExecute);
    BindAction("actKill", &TfrmBuilderMain::actKillExecute);
    // A close asked for during the compressor's wait is carried out once the wait is over.
    connect(FProduction, &TPackageProduction::CompressingEnded, this, [this] {
        // Only a close that closeEvent put off is carried out; the flag is cleared first so the
        // new closeEvent is not taken for another deferred one.
        if (!FCloseWhenCompressed) return;
        FCloseWhenCompressed = false;
        close();
    });
    // Each recent entry's handler carries its own action, and ActionOpenRecent finds the entry's
    // index from it.
    for (int i = 0; i < TBuilderCommands::kRecentCount; ++i) {
        QAction* recent = FCommands->Recent(i);
        connect(recent, &QAction::triggered, this, [this, recent] { TQvApplication::Guarded([this, recent] { ActionOpenRecent(recent); }); });
    }

    // Edits on the package page and on the language page are kept apart: the language page sets
    // its own modified mark.
    connect(FPackageInfo, &TPackageInfoPage::Modified, this, &TfrmBuilderMain::ModifiedEvent);
    connect(FLanguage, &TLanguagePage::Edited, this, &TfrmBuilderMain::ModifiedLangEvent);
    connect(FLanguage, &TLanguagePage::SelectorTouched, this, [this] { TQvApplication::Guarded([this] { tntcboLanguageEnter(); }); });
    connect(FLanguage, &TLanguagePage::LanguageSelected, this, [this] { TQvApplication::Guarded([this] { tntcboLanguageChange(); }); });
    connect(FLanguage->tntbtnRefFontName, &QPushButton::clicked, this,
            [this] { TQvApplication::Guarded([this] { tntbtnRefFontNameClick(); }); });
    connect(FLanguage->tntbtnAddLang, &QPushButton::clicked, this, [this] { TQvApplication::Guarded([this] { tntbtnAddLangClick(); }); });
    BindIconListCommands();
    BindPictureCommands();
}

void TfrmBuilderMain::BindIconListCommands() {
    BindFileAction("actOpenIcon", odlIcon, nullptr, &TfrmBuilderMain::actOpenIconAccept);
    BindAction("actDeleteSelectedIcon", &TfrmBuilderMain::actDeleteSelectedIconExecute);
    BindAction("actDeleteAllIcon", &TfrmBuilderMain::actDeleteAllIconExecute);
    new TPriorityShortcut(Action("actDeleteAllIcon"), this);
    BindAction("actUpSelectedIcon", &TfrmBuilderMain::actUpSelectedIconExecute);
    BindAction("actDownSelectedIcon", &TfrmBuilderMain::actDownSelectedIconExecute);
    // The delete command works on the selected rows, so it is offered only while the list has
    // the keyboard focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        // Both sides of a focus change are tested, so a move from the list to elsewhere disables
        // the delete command and a move into the list enables it.
        const TIconListEditor list(*FPackageInfo->lvIcon);
        if (list.HasFocus(now))
            lvIconEnter();
        else if (list.HasFocus(before))
            lvIconExit();
    });
    // A caption typed in place and confirmed; an edit given up with Esc commits nothing.
    connect(FPackageInfo->lvIcon->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            [this] { TQvApplication::Guarded([this] { lvIconEdited(); }); });
}

void TfrmBuilderMain::BindPictureCommands() {
    BindFileAction("actOpenMainIcon", odlMainIcon, nullptr, &TfrmBuilderMain::actOpenMainIconAccept);
    BindFileAction("actOpenBannerImage", odlBannerImage, nullptr, &TfrmBuilderMain::actOpenBannerImageAccept);
    BindAction("actDeleteBanner", &TfrmBuilderMain::actDeleteBannerExecute);
    // A click on either picture runs its open command, the same as choosing that command from the
    // menu.
    new TPictureClick(FPackageInfo->imgMainIcon, [this] { TQvApplication::Guarded([this] { imgMainIconClick(); }); });
    new TPictureClick(FPackageInfo->imgBannerImage, [this] { TQvApplication::Guarded([this] { imgBannerImageClick(); }); });
    connect(FPackageInfo->cboBannerURL, &QComboBox::editTextChanged, this, &TfrmBuilderMain::cboBannerURLChange);
}

void TfrmBuilderMain::BindDrops() {
    // Wraps a member drop handler so it runs guarded; the drop position is not used.
    const auto guardedDrop = [this](void (TfrmBuilderMain::*handler)(const QStringList&)) {
        return [this, handler](const QStringList& files, const QPoint&) {
            TQvApplication::Guarded([this, handler, &files] { (this->*handler)(files); });
        };
    };
    // The whole window takes drops; the three targets below take theirs first over their own
    // areas.
    ddForm = new TDropFileTarget(this, guardedDrop(&TfrmBuilderMain::ddFormFileDrop));
    ddForm->setObjectName(QStringLiteral("ddForm"));
    ddIcon = new TDropFileTarget(FPackageInfo->lvIcon, guardedDrop(&TfrmBuilderMain::ddIconFileDrop));
    ddIcon->setObjectName(QStringLiteral("ddIcon"));
    ddMainIcon = new TDropFileTarget(FPackageInfo->gbxMainIcon, guardedDrop(&TfrmBuilderMain::ddMainIconFileDrop));
    ddMainIcon->setObjectName(QStringLiteral("ddMainIcon"));
    ddBanner = new TDropFileTarget(FPackageInfo->gbxBannerImage, guardedDrop(&TfrmBuilderMain::ddBannerFileDrop));
    ddBanner->setObjectName(QStringLiteral("ddBanner"));
}

void TfrmBuilderMain::CreateDialogs() {
    // Both dialogs are made together on first need and parented to this window, which then owns
    // them; later calls reuse them.
    if (!FEditLanguageList) FEditLanguageList = new TfrmEditLanguageList(FProgramDir, this);
    if (!FVersionInfo) FVersionInfo = new TfrmVersionInfo(FProgramDir, this);
}

TfrmEditLanguageList& TfrmBuilderMain::EditLanguageList() {
    CreateDialogs();
    return *FEditLanguageList;
}

TfrmVersionInfo& TfrmBuilderMain::VersionInfo() {
    CreateDialogs();
    return *FVersionInfo;
}

// --- life cycle

void TfrmBuilderMain::setVisible(bool visible) {
    // The flag is set before loading, so a load that fails is not tried again on the next show.
    if (visible && !FSettingsLoaded) {
        FSettingsLoaded = true;
        // A move once the window is made places its inside, and before it is mapped the frame
        // around it is not known: a stored frame place applied then would creep by the frame.
        TQvApplication::Guarded([this] { LoadSettings(); });
    }
    // The settings are applied before the base call, so the stored bounds take effect before the
    // window is mapped.
    QMainWindow::setVisible(visible);
}

void TfrmBuilderMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent comes again after each minimize or hide; the project is opened only on the first
    // one.
    if (FShown) return;
    FShown = true;
    FormShow();
}

void TfrmBuilderMain::FormShow() {
    bool complete = true;
    // Only the first argument is used, as a project path; without arguments a new project is set
    // up.
    if (!FArguments.empty())
        complete = FProject->Load(FArguments.front());
    else
        actNewProjectExecute();
    // The package information page is shown first whether a project was loaded or not.
    pgcMain->setCurrentWidget(FPackageInfo);
    // A project that could not be read whole stays marked modified.
    if (complete) SetSaved();
}

void TfrmBuilderMain::closeEvent(QCloseEvent* event) {
    // Refused until the question is answered, so that an error on the way keeps the window.
    event->ignore();
    // While the compressor waits the window stays open; the CompressingEnded handler repeats the
    // close later.
    if (FProduction->Compressing()) {
        FCloseWhenCompressed = true;
        return;
    }
    // A Cancel to the save question keeps the window, and the event stays ignored.
    if (!FormCloseQuery()) return;
    event->accept();
    // Settings are written only once the close has been accepted.
    FormClose();
}

bool TfrmBuilderMain::FormCloseQuery() { return ConfirmSave(); }

void TfrmBuilderMain::FormClose() { SaveSettings(); }

// --- settings

void TfrmBuilderMain::SetThumbnailSize(int width, int height) {
    // Width is capped at 4096 and height at 1024; values beyond them, or of 0 or below, fall back
    // to the design size.
    FPackageInfo->lvIcon->setIconSize(QSize(ThumbnailDimension(width, kDefaultThumbnailWidth, 4096),
                                            ThumbnailDimension(height, kDefaultThumbnailHeight, 1024)));
}

void TfrmBuilderMain::LoadSettings() {
    // An empty settings file name gives a default TBuilderSettings, so the design values stay in
    // effect.
    const std::string file = FPlaces.SettingsFileToRead();
    ApplySettings(file.empty() ? TBuilderSettings() : TBuilderSettings::Read(TIniFile(file)));
}

void TfrmBuilderMain::ApplyStoredBounds(const TBuilderSettings& s) {
    // Stored bounds are cut to what the screens can show: a window millions of pixels wide
    // cannot even be painted, and one placed beyond the screens could not be reached (a corner
    // of it always stays on them).
    constexpr int kKeptOnScreen = 100;
    // With no screen the rectangle is empty, and the lambda below then keeps stored values
    // unchanged.
    const QRect desktop = screen() ? screen()->availableVirtualGeometry() : QRect();
    const auto limited = [&desktop](int value, int limit) { return desktop.isEmpty() ? value : std::min(value, limit); };
    // A stored size or position of 0 or below is not applied; the window keeps its current value
    // for it.
    if (s.Width > 0) resize(limited(s.Width, desktop.width()), height());
    if (s.Height > 0) resize(width(), limited(s.Height, desktop.height()));
    // Example: a desktop from x 0 to 1919 and a width of 800 give lastX = 1920 - 100 = 1820, so a
    // stored x of 5000 becomes 1820; a window 50 wide gives 1870.
    const int lastX = desktop.right() + 1 - std::min(width(), kKeptOnScreen);
    const int lastY = desktop.bottom() + 1 - std::min(height(), kKeptOnScreen);
    // The std::max keeps the limit from falling left of the desktop when the window is wider than
    // the desktop.
    if (s.PosX > 0) move(limited(s.PosX, std::max(desktop.left(), lastX)), y());
    if (s.PosY > 0) move(x(), limited(s.PosY, std::max(desktop.top(), lastY)));
}

void TfrmBuilderMain::ApplySettings(const TBuilderSettings& s) {
    // Bounds come before maximizing, so the stored normal size is what the window returns to when
    // it is restored.
    ApplyStoredBounds(s);
    if (s.Maximize) setWindowState(windowState() | Qt::WindowMaximized);
    if (s.LanguageEditLeftWidth > 0) FLanguage->SetFieldsWidth(s.LanguageEditLeftWidth);
    for (int i = 0; i < TRecentProjects::kCount; ++i) FRecent.SetEntry(i, s.Recent[size_t(i)]);
    UpdateRecentMenu();
    // Stored links are appended to the combo box's items; CollectSettings writes back the items
    // from index 1 on.
    for (const std::string& url : s.BannerUrls) FPackageInfo->cboBannerURL->addItem(AnsiToQ(url));
    odlProject.SetInitialDir(PathToQ(s.FileInitDir));
    sdlProject.SetInitialDir(PathToQ(s.FileInitDir));
    odlIcon.SetInitialDir(PathToQ(s.IconInitDir));
    // Any stored value other than the folder-making index falls back to the first filter.
    sdlProject.SetFilterIndex(s.SaveAsFilter == kSaveAsMakeFolder ? kSaveAsMakeFolder : 1);
    sdlCompressAs.SetInitialDir(PathToQ(s.CompressAsInitDir));
    SetThumbnailSize(s.IconThumbWidth, s.IconThumbHeight);
    Action("actCompressOptDontIcon")->setChecked(s.DontCompressIcon);
    // The Windows target is checked unless the stored target is Linux.
    Action(s.PackageTarget == TPackageTarget::Linux ? "actTargetLinux" : "actTargetWindows")->setChecked(true);
    FDisplayLanguage = s.DisplayLanguage;
    // Creates the language list dialog if it is not there yet, so its templates can be filled from
    // the settings.
    TfrmEditLanguageList& languages = EditLanguageList();
    for (const std::string& name : s.Templates) languages.AddTemplate(PathToQ(name));
    // When no template was stored, the default templates that exist on disk are offered instead.
    if (languages.Templates().isEmpty())
        for (const std::string& name : TBuilderProject::DefaultTemplates())
            if (FileExists(name)) languages.AddTemplate(QString::fromLatin1(name.c_str()));
}

TBuilderSettings TfrmBuilderMain::CollectSettings() const {
    TBuilderSettings s;
    s.PosX = x();
    s.PosY = y();
    s.Width = width();
    s.Height = height();
    s.Maximize = isMaximized();
    s.LanguageEditLeftWidth = FLanguage->FieldsWidth();
    s.Recent = FRecent.Entries();
    const QComboBox* links = FPackageInfo->cboBannerURL;
    // The first combo item is left out of the stored links.
    for (int i = 1; i < links->count(); ++i) s.BannerUrls.push_back(QToAnsi(links->itemText(i)));
    // The folder of whatever file name each dialog holds: empty for a dialog not used.
    s.FileInitDir = ExtractFilePath(QToPath(odlProject.FileName()));
    s.IconInitDir = ExtractFilePath(QToPath(odlIcon.FileName()));
    s.SaveAsFilter = sdlProject.FilterIndex();
    s.CompressAsInitDir = ExtractFilePath(QToPath(sdlCompressAs.FileName()));
    // The thumbnail size is read from the project, not from the icon list.
    const QSize thumbnail = FProject->ThumbnailSize();
    s.IconThumbWidth = thumbnail.width();
    s.IconThumbHeight = thumbnail.height();
    s.DontCompressIcon = Action("actCompressOptDontIcon")->isChecked();
    s.PackageTarget = Target();
    s.DisplayLanguage = FDisplayLanguage;
    // Templates are stored only when the language list dialog has been created.
    if (FEditLanguageList)
        for (const QString& name : FEditLanguageList->Templates()) s.Templates.push_back(QToPath(name));
    return s;
}

void TfrmBuilderMain::SaveSettings() {
    const std::string file = FPlaces.SettingsFileToWrite();
    // An empty file name means settings are not to be written at all.
    if (file.empty()) return;
    TIniFile ini(file);
    try {
        CollectSettings().Write(ini);
    } catch (const EQVError&) {
        // A settings file that cannot be written is left as it is, without a message, as when
        // its folder cannot be made.
    }
}

// --- recent projects

void TfrmBuilderMain::AddRecentProject(const std::string& path) { FRecent.Add(path); }

void TfrmBuilderMain::UpdateRecentMenu() {
    for (int i = 0; i < TRecentProjects::kCount; ++i) {
        QAction* action = FCommands->Recent(i);
        // Empty entries hide their menu item, so the menu shows only the stored projects.
        const QString path = PathToQ(FRecent.Entry(i));
        action->setVisible(!path.isEmpty());
        if (path.isEmpty()) continue;
        // The "&1 " prefix makes the entry's number its keyboard shortcut in the menu; entry i
        // shows number i + 1.
        action->setText(QStringLiteral("&%1 ").arg(i + 1) + path);
        TBuilderCommands::SetHint(action, path);
    }
}

void TfrmBuilderMain::ActionOpenRecent(QAction* sender) {
    int index = 0;
    while (index < TRecentProjects::kCount && FCommands->Recent(index) != sender) ++index;
    const std::string path = FRecent.Entry(index);
    // A missing file is only reported with a status text and a beep; the entry stays in the list.
    if (!FileExists(path)) {
        ShowStatus(QCoreApplication::translate("TfrmBuilderMain", "プロジェクトファイルが見つかりません。"));
        Seams().Beep();
        return;
    }
    // The project is loaded only when the save question was not cancelled.
    if (ConfirmSave()) LoadProject(path);
}

// --- drops and help

void TfrmBuilderMain::ddFormFileDrop(const QStringList& files) {
    // Only the first ".ipp" file among the dropped files is opened; the other files of that drop
    // are ignored, even when the save question is cancelled.
    for (const std::string& path : TDropFileTarget::PathBytes(files)) {
        if (ExtractFileExt(path) != ".ipp") continue;
        if (ConfirmSave()) LoadProject(path);
        return;
    }
    // A drop with no project file in it is handled like a drop onto the icon list.
    ddIconFileDrop(files);
}

void TfrmBuilderMain::ddIconFileDrop(const QStringList& files) {
    // The extension test is case-sensitive: "PICTURE.ICO" is not an icon file here.
    std::vector<std::string> icons;
    for (const std::string& path : TDropFileTarget::PathBytes(files))
        if (ExtractFileExt(path) == ".ico") icons.push_back(path);
    // Files that are not icons are left out; an empty list is still passed to the project.
    FProject->AddIconFiles(icons);
}

void TfrmBuilderMain::OpenProgramFile(const char* name) {
    // FProgramDir ends in a delimiter (AppendBackslash in the constructor), so the name joins it
    // directly; the desktop opens the file by its URL.
    Seams().OpenUrl(QUrl::fromLocalFile(PathToQ(FProgramDir + name)));
}

void TfrmBuilderMain::actOpenReadmeExecute() { OpenProgramFile(HelpFile(false)); }

void TfrmBuilderMain::actOpenManualExecute() { OpenProgramFile(HelpFile(true)); }

void TfrmBuilderMain::actLanguageJapaneseExecute() { ChooseDisplayLanguage(TDisplayLanguage::Japanese); }

void TfrmBuilderMain::actLanguageEnglishExecute() { ChooseDisplayLanguage(TDisplayLanguage::English); }

void TfrmBuilderMain::ChooseDisplayLanguage(TDisplayLanguage language) {
    // The choice is stored for the settings even when it is the language already in use.
    FDisplayLanguage = language.SettingText();
    // The translation is loaded only when the language really changes, but the texts are set again
    // either way.
    if (language != TBuilderLanguage::Current()) TBuilderLanguage::Apply(language, FProgramDir);
    Retranslate();
}

void TfrmBuilderMain::Retranslate() {
    // The commands first: the icon list's buttons take their actions' captions when those change.
    FCommands->Retranslate();
    // Sets every text held by TKeptText again in the current language.
    TKeptText::RetranslateAll(this);
    ShowDisplayLanguage();
    // FProject may not exist yet when a language change arrives during construction; the title and
    // status texts are rebuilt once it does.
    if (FProject) ShowProjectState(FProject->ProjectPath(), FProject->Modified());
}

void TfrmBuilderMain::ShowDisplayLanguage() {
    const bool english = TBuilderLanguage::Current() == TDisplayLanguage::English;
    Action(english ? "actLanguageEnglish" : "actLanguageJapanese")->setChecked(true);
}

void TfrmBuilderMain::changeEvent(QEvent* event) {
    // The event comes when a translator is installed or removed, so texts follow any change of
    // language and not only this window's commands.
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}

// The version dialog is made on first use and shown modally.
void TfrmBuilderMain::actAboutExecute() { VersionInfo().exec(); }

void TfrmBuilderMain::actCompileExecute() { FProduction->Compile(); }

void TfrmBuilderMain::actCompressExecute() { FProduction->Compress(); }

void TfrmBuilderMain::actCompressAsBeforeExecute() {
    const TPackageTarget target = Target();
    // The filter and default extension follow the target chosen at this moment, and the suggested
    // name comes from the production.
    sdlCompressAs.SetFilter(TKeptText::PureLayerText("TPackageTarget", target.CompressAsFilter()),
                            QString::fromLatin1(target.DefaultExt()));
    sdlCompressAs.SetFileName(PathToQ(FProduction->CompressAsFileName()));
}

// With no file chosen, value(0) gives an empty string, which is passed on as an empty path.
void TfrmBuilderMain::actCompressAsAccept() { FProduction->CompressAs(QToPath(sdlCompressAs.Files().value(0))); }

void TfrmBuilderMain::actRunExecute() { FProduction->Run(); }

void TfrmBuilderMain::actKillExecute() { FProduction->Kill(); }

int TfrmBuilderMain::TestProcess() const { return FProduction->TestProcess(); }

// --- title, status and modified state

QString TfrmBuilderMain::StatusText() const { return FStatusLabel->text(); }

void TfrmBuilderMain::ShowStatus(const QString& text) { FStatusLabel->setText(text); }

void TfrmBuilderMain::ShowStatusNow(const QString& text) {
    ShowStatus(text);
    // Repaints at once, so the text shows before a long step that keeps the event loop from
    // running.
    stbMain->repaint();
}

void TfrmBuilderMain::ShowBuiltPackage(const std::string& path) { FPackageField->SetPath(path); }

bool TfrmBuilderMain::DontCompressIcons() const { return Action("actCompressOptDontIcon")->isChecked(); }

TPackageTarget TfrmBuilderMain::Target() const {
    // Windows is the target whenever the Linux command is not checked.
    return Action("actTargetLinux")->isChecked() ? TPackageTarget::Linux : TPackageTarget::Windows;
}

void TfrmBuilderMain::ProjectPlaced(const std::string& path) {
    // The path joins the recent list and the menu is rebuilt from it.
    AddRecentProject(path);
    UpdateRecentMenu();
}

// The next package icon dialog then starts at the file the icon came from.
void TfrmBuilderMain::PackageIconRead(const std::string& file) { odlMainIcon.SetFileName(PathToQ(file)); }

void TfrmBuilderMain::SetCaption(const char* format) {
    const QString pattern = QString::fromUtf8(format);
    const std::string& path = FProject->ProjectPath();
    // The title shows the full project path and the icon text only its file name, both put into
    // the %1 of the format.
    setWindowTitle(pattern.arg(PathToQ(path)));
    setWindowIconText(pattern.arg(PathToQ(ExtractFileName(path))));
}

void TfrmBuilderMain::ShowProjectState(const std::string&, bool modified) {
    // The path argument is not used: SetCaption reads the project's current path. A modified
    // project gets a "* " prefix and a status text, and a saved one clears the status.
    SetCaption(modified ? "* %1 - QuorvaneBuilder" : "%1 - QuorvaneBuilder");
    ShowStatus(modified ? QCoreApplication::translate("TfrmBuilderMain", "このプロジェクトは保存されていません。") : QString());
}

void TfrmBuilderMain::SetModified() { FProject->SetModified(); }

void TfrmBuilderMain::SetLangModified() { FProject->SetLangModified(); }

void TfrmBuilderMain::SetSaved() { FProject->SetSaved(); }

void TfrmBuilderMain::ModifiedEvent() { SetModified(); }

void TfrmBuilderMain::ModifiedLangEvent() { SetLangModified(); }

// --- the language page

void TfrmBuilderMain::DataToLanguagePage() { FProject->DataToLanguagePage(); }

void TfrmBuilderMain::LanguagePageToData() { FProject->LanguagePageToData(); }

void TfrmBuilderMain::tntcboLanguageEnter() { FProject->StoreEditedPage(); }

void TfrmBuilderMain::tntcboLanguageChange() {
    // Choosing a language can change title and status through the project's view calls; they are
    // kept and put back, so switching the shown language does not change the saved state shown.
    const QString caption = windowTitle(), title = windowIconText(), status = StatusText();
    FProject->ShowSelectedLanguage();
    setWindowTitle(caption);
    setWindowIconText(title);
    ShowStatus(status);
}

void TfrmBuilderMain::tntbtnRefFontNameClick() {
    // The font dialog takes its preset name in the system code page.
    const QFont initial(AnsiToQ(QToAnsi(FLanguage->tnttxtFontName->text())), FLanguage->wseFontSize->value());
    // An empty result means the dialog was cancelled, and nothing changes.
    const std::optional<QFont> font = Seams().ChooseFont(this, initial, QString());
    if (!font) return;
    FLanguage->tnttxtFontName->setText(font->family());
    // A font given in pixels has no point size; the spinner then keeps its value.
    if (font->pointSize() > 0) FLanguage->wseFontSize->setValue(font->pointSize());
}

void TfrmBuilderMain::tntbtnAddLangClick() {
    // The page's current edits are taken into the data first, so the dialog works on the latest
    // texts.
    LanguagePageToData();
    TfrmEditLanguageList& dialog = EditLanguageList();
    dialog.SetLanguages(FProject->LanguageNames(), FProject->SysTexts(), FProject->ReadmeTexts());
    dialog.exec();
    // When the dialog made no change, the project stays as it is and is not marked modified.
    if (!dialog.Changed()) return;
    FProject->SetLanguages(dialog.Names(), dialog.SysTexts(), dialog.ReadmeTexts());
    dialog.SetLanguages({}, {}, {});  // the copy is not needed until the next opening
    SetModified();
}

// --- icons

void TfrmBuilderMain::AddIconFile(const std::string& path) { FProject->AddIconFile(path); }

void TfrmBuilderMain::ShowPackageIcon() { FProject->ShowPackageIcon(); }

void TfrmBuilderMain::actOpenIconAccept() {
    std::vector<std::string> paths;
    // Every file chosen in the multi-select dialog is added, in the order the dialog returns them.
    for (const QString& file : odlIcon.Files()) paths.push_back(QToPath(file));
    FProject->AddIconFiles(paths);
}

void TfrmBuilderMain::actDeleteSelectedIconExecute() {
    // Each list edit reports whether it changed anything; only a change marks the project
    // modified.
    if (TIconListEditor(*FPackageInfo->lvIcon).DeleteSelected()) SetModified();
}

void TfrmBuilderMain::actDeleteAllIconExecute() {
    if (TIconListEditor(*FPackageInfo->lvIcon).DeleteAll()) SetModified();
}

void TfrmBuilderMain::actUpSelectedIconExecute() {
    if (TIconListEditor(*FPackageInfo->lvIcon).MoveUp()) SetModified();
}

void TfrmBuilderMain::actDownSelectedIconExecute() {
    if (TIconListEditor(*FPackageInfo->lvIcon).MoveDown()) SetModified();
}

// Paired with lvIconExit through the focus handler in BindIconListCommands.
void TfrmBuilderMain::lvIconEnter() { Action("actDeleteSelectedIcon")->setEnabled(true); }

void TfrmBuilderMain::lvIconExit() { Action("actDeleteSelectedIcon")->setEnabled(false); }

// Runs on commitData, so only a caption confirmed in place marks the project.
void TfrmBuilderMain::lvIconEdited() { SetModified(); }

// --- package icon and banner

void TfrmBuilderMain::LoadPackageIcon(const std::string& path) { FProject->LoadPackageIcon(path); }

void TfrmBuilderMain::actOpenMainIconAccept() { LoadPackageIcon(QToPath(odlMainIcon.FileName())); }

void TfrmBuilderMain::ddMainIconFileDrop(const QStringList& files) {
    // Only the first file counts; like the list, the box takes ".ico" in lower case only.
    const std::vector<std::string> paths = TDropFileTarget::PathBytes(files.mid(0, 1));
    if (paths.empty() || ExtractFileExt(paths.front()) != ".ico") return;
    LoadPackageIcon(paths.front());
    // The dropped name itself is kept, so the package icon dialog next starts at that file.
    odlMainIcon.SetFileName(files.front());
}

// Triggering the action runs its whole bound path, dialog included, as the menu command would.
void TfrmBuilderMain::imgMainIconClick() { Action("actOpenMainIcon")->trigger(); }

void TfrmBuilderMain::LoadBannerImage(const std::string& path) { FProject->LoadBannerImage(path); }

void TfrmBuilderMain::actOpenBannerImageAccept() { LoadBannerImage(QToPath(odlBannerImage.FileName())); }

void TfrmBuilderMain::ddBannerFileDrop(const QStringList& files) {
    // The banner takes any first dropped file; there is no extension test as for icons.
    if (files.isEmpty()) return;
    LoadBannerImage(TDropFileTarget::PathBytes(files.mid(0, 1)).front());
    odlBannerImage.SetFileName(files.front());
}

void TfrmBuilderMain::imgBannerImageClick() { Action("actOpenBannerImage")->trigger(); }

void TfrmBuilderMain::actDeleteBannerExecute() {
    // Marked modified only when there was a banner to remove.
    if (FProject->DeleteBanner()) SetModified();
}

// Each edit of the link text marks the project, typed or chosen from the list.
void TfrmBuilderMain::cboBannerURLChange() { SetModified(); }

// --- new, open, save

void TfrmBuilderMain::actNewProjectExecute() {
    // Cancel keeps the current project untouched.
    if (!ConfirmSave()) return;
    FProject->Reset();
    // The language selector goes back to its first entry before the page is filled, so the page
    // shows that language's data.
    FLanguage->tntcboLanguage->setCurrentIndex(0);
    DataToLanguagePage();
    SetSaved();
}

void TfrmBuilderMain::actOpenProjectFileAccept() {
    // The project is loaded only when the save question was not cancelled.
    if (ConfirmSave()) LoadProject(QToPath(odlProject.FileName()));
}

void TfrmBuilderMain::LoadProject(const std::string& path) { FProject->Load(path); }

void TfrmBuilderMain::SaveProject(const std::string& path, bool temporary) { FProject->Save(path, temporary); }

bool TfrmBuilderMain::ConfirmSave() {
    // Edits still on the language page are stored first, so Modified also counts them.
    if (FProject->LangPageEdited()) LanguagePageToData();
    if (!FProject->Modified()) return true;
    const QString message = QCoreApplication::translate("TfrmBuilderMain", "\"%1\" は変更されています。保存しますか？")
                                .arg(PathToQ(ExtractFileName(FProject->ProjectPath())));
    const TMessageResult answer =
        Seams().MessageDlg(message, mtConfirmation, mbYes | mbNo | mbCancel, QCoreApplication::translate("TfrmBuilderMain", "保存確認"));
    // Yes saves and lets the caller go on; No goes on without saving; Cancel, or any other answer,
    // stops the caller.
    if (answer == mrYes) {
        actSaveProjectFileExecute();
        return true;
    }
    return answer == mrNo;
}

void TfrmBuilderMain::actSaveProjectFileExecute() {
    const std::string path = FProject->ProjectPath();
    const std::string folder = ExtractFilePath(path);
    // A project whose path has an existing folder is saved in place; a project with no path yet,
    // or one whose folder is gone, goes through the save-as dialog instead.
    if (!folder.empty() && DirectoryExists(folder)) {
        SaveProject(path, false);
        return;
    }
    ExecuteFileAction(sdlProject, &TfrmBuilderMain::actSaveAsProjectFileBeforeExecute,
                      &TfrmBuilderMain::actSaveAsProjectFileAccept);
}

// The dialog starts at the project's current path.
void TfrmBuilderMain::actSaveAsProjectFileBeforeExecute() { sdlProject.SetFileName(PathToQ(FProject->ProjectPath())); }

void TfrmBuilderMain::actSaveAsProjectFileAccept() {
    const std::string chosen = QToPath(sdlProject.FileName());
    // Any filter but the folder-making one saves at the chosen path; the dialog has already asked
    // before overwriting it.
    if (sdlProject.FilterIndex() != kSaveAsMakeFolder) {
        SaveProject(chosen, false);
        return;
    }
    // Example: choosing "work/demo.ipp" makes the folder "work/demo" and the target
    // "work/demo/demo.ipp".
    const std::string folder = ChangeFileExt(chosen, "");
    const std::string target = AppendBackslash(folder) + ExtractFileName(chosen);
    // The dialog asked about the chosen path, not this target inside the new folder, so an
    // existing target is asked about here.
    if (FileExists(target)) {
        const QString message =
            QCoreApplication::translate("TfrmBuilderMain", "\"%1\"\nは既に存在しています。\n上書きしてもよろしいですか？").arg(PathToQ(target));
        if (Seams().MessageDlg(message, mtConfirmation, mbYes | mbNo, QCoreApplication::translate("TfrmBuilderMain", "上書き確認")) == mrNo)
            return;
    }
    // The folder and any missing parents are made; a failure gives a beep and a status text, and
    // nothing is saved.
    if (!ForceDirectories(folder)) {
        Seams().Beep();
        ShowStatus(QCoreApplication::translate("TfrmBuilderMain", "フォルダを作成できませんでした。"));
        return;
    }
    SaveProject(target, false);
}

}  // namespace qv
