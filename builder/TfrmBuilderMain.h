#pragma once
// The builder's window: the menu bar and toolbar of the command table, the page control with the
// pages "パッケージ情報" and "言語とテキスト", and the status bar. It shows the project document,
// whose state its pages' controls hold, runs the project's life cycle (new, open, save, the
// questions and the title) through its handlers, keeps the settings file and the recent list,
// and takes dropped files. Controls carry their design names as object names.
#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "builder/TFileDialogState.h"
#include "builder/core/TBuilderPlaces.h"
#include "builder/core/TDisplayLanguage.h"
#include "builder/TProductionView.h"
#include "builder/TProjectView.h"
#include "builder/core/TRecentProjects.h"

class QAction;
class QLabel;
class QStatusBar;
class QTabWidget;

namespace qv {

class TBuilderCommands;
class TBuilderProject;
class TDropFileTarget;
class TLanguagePage;
class TPackageInfoPage;
class TPackagePathField;
class TPackageProduction;
class TfrmEditLanguageList;
class TfrmVersionInfo;
struct TBuilderSettings;

class TfrmBuilderMain : public QMainWindow, private TProjectView, private TProductionView {
    Q_OBJECT

public:
    static constexpr int kDesignLeft = 100;
    static constexpr int kDesignTop = 100;
    static constexpr int kDesignWidth = 742;
    static constexpr int kDesignHeight = 648;

    // FormCreate. arguments: the command line after the program name; the first, if any, is a
    // project opened when the window is first shown.
    explicit TfrmBuilderMain(TBuilderPlaces places, std::vector<std::string> arguments = {},
                             QWidget* parent = nullptr);
    // FormDestroy: ends a running test run.
    ~TfrmBuilderMain() override;

    // Makes the language list dialog and the about dialog (the program does it right after the
    // message dialog; otherwise they are made when first needed).
    void CreateDialogs();
    TfrmEditLanguageList& EditLanguageList();
    TfrmVersionInfo& VersionInfo();

    // --- life cycle, settings, recent projects, drops, help
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void LoadSettings();
    void SaveSettings();
    void AddRecentProject(const std::string& path);
    void UpdateRecentMenu();
    void ActionOpenRecent(QAction* sender);
    void ddFormFileDrop(const QStringList& files);
    void ddIconFileDrop(const QStringList& files);
    void actOpenReadmeExecute();
    void actOpenManualExecute();
    void actAboutExecute();
    // The display language chosen in the help menu: kept in the settings, applied at once.
    void actLanguageJapaneseExecute();
    void actLanguageEnglishExecute();
    void ChooseDisplayLanguage(TDisplayLanguage language);

    // --- the icon list
    void actOpenIconAccept();
    void actDeleteSelectedIconExecute();
    void actDeleteAllIconExecute();
    void actUpSelectedIconExecute();
    void actDownSelectedIconExecute();
    void lvIconEnter();
    void lvIconExit();
    void lvIconEdited();

    // --- the package icon and the banner
    void LoadPackageIcon(const std::string& path);
    void actOpenMainIconAccept();
    void ddMainIconFileDrop(const QStringList& files);
    void imgMainIconClick();
    void LoadBannerImage(const std::string& path);
    void actOpenBannerImageAccept();
    void ddBannerFileDrop(const QStringList& files);
    void imgBannerImageClick();
    void actDeleteBannerExecute();
    void cboBannerURLChange();

    // --- package production
    void actCompileExecute();
    void actCompressExecute();
    void actCompressAsBeforeExecute();
    void actCompressAsAccept();
    void actCompressOptDontIconExecute() {}  // the check item toggles itself
    void actRunExecute();
    void actKillExecute();
    // FTestProcess: the pid of the test run; 0 for none.
    int TestProcess() const;

    // --- the project document
    void LoadProject(const std::string& path);
    void SaveProject(const std::string& path, bool temporary);
    bool ConfirmSave();
    void SetModified();
    void SetLangModified();
    void SetSaved();
    void DataToLanguagePage();
    void LanguagePageToData();
    void AddIconFile(const std::string& path);
    void ShowPackageIcon();
    void actNewProjectExecute();
    void actOpenProjectFileAccept();
    void actSaveProjectFileExecute();
    void actSaveAsProjectFileBeforeExecute();
    void actSaveAsProjectFileAccept();
    void ModifiedEvent();
    void ModifiedLangEvent();

    // --- the language page's selector, font button and language list
    // The selector opens, gets the focus, a key or the wheel (its drop-down, enter and key-down
    // events): the page's edits go into the data.
    void tntcboLanguageEnter();
    // A language was picked: the page shows it, the modified state and the texts stay as they were.
    void tntcboLanguageChange();
    void tntbtnRefFontNameClick();
    // The language list dialog on a copy of the languages; a changed list replaces the project's.
    void tntbtnAddLangClick();

    // --- state
    TBuilderProject& Project() const { return *FProject; }
    const TRecentProjects& RecentProjects() const { return FRecent; }
    // The file dialogs by their design names: odlProject, sdlProject, odlIcon, odlMainIcon,
    // odlBannerImage, sdlCompressAs.
    const TFileDialogState& FileDialog(const char* name) const;

protected:
    // The settings are applied as the window is first shown, before the window system makes it,
    // so that the stored place is taken as the place of the window's frame, as it was stored.
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A change of the display language translates the window and its dialogs again.
    void changeEvent(QEvent* event) override;

private:
    // The view of the project document and of the production commands.
    void ShowProjectState(const std::string& path, bool modified) override;
    void ShowStatus(const QString& text) override;
    void ShowStatusNow(const QString& text) override;
    void ProjectPlaced(const std::string& path) override;
    void PackageIconRead(const std::string& file) override;
    void ShowBuiltPackage(const std::string& path) override;
    bool DontCompressIcons() const override;
    TPackageTarget Target() const override;

    QAction* Action(const char* name) const;
    QString StatusText() const;
    void BuildWindow();
    void BindCommands();
    void BindIconListCommands();
    void BindPictureCommands();
    void BindDrops();
    void BindAction(const char* name, void (TfrmBuilderMain::*handler)());
    // A file-open or file-save action: before handler, dialog, accept handler on confirmation.
    void BindFileAction(const char* name, TFileDialogState& dialog, void (TfrmBuilderMain::*before)(),
                        void (TfrmBuilderMain::*accept)());
    void ExecuteFileAction(TFileDialogState& dialog, void (TfrmBuilderMain::*before)(),
                           void (TfrmBuilderMain::*accept)());
    void SetCaption(const char* format);
    void ApplySettings(const TBuilderSettings& settings);
    // The stored position and size that are above 0, within the screens' available area.
    void ApplyStoredBounds(const TBuilderSettings& settings);
    TBuilderSettings CollectSettings() const;
    void SetThumbnailSize(int width, int height);
    void OpenProgramFile(const char* name);
    void Retranslate();
    void ShowDisplayLanguage();

    TBuilderPlaces FPlaces;
    std::vector<std::string> FArguments;
    std::string FProgramDir;
    bool FShown = false;
    bool FSettingsLoaded = false;
    // The stored choice of display language ("" while the user has made none).
    std::string FDisplayLanguage;

    TRecentProjects FRecent;

    // The file dialogs: open and save-as of projects, add icons, package icon, banner picture,
    // compress as.
    TFileDialogState odlProject;
    TFileDialogState sdlProject;
    TFileDialogState odlIcon;
    TFileDialogState odlMainIcon;
    TFileDialogState odlBannerImage;
    TFileDialogState sdlCompressAs;

    QTabWidget* pgcMain = nullptr;
    QStatusBar* stbMain = nullptr;
    TDropFileTarget* ddForm = nullptr;
    TDropFileTarget* ddIcon = nullptr;
    TDropFileTarget* ddMainIcon = nullptr;
    TDropFileTarget* ddBanner = nullptr;

    TBuilderCommands* FCommands = nullptr;
    TPackageInfoPage* FPackageInfo = nullptr;
    TLanguagePage* FLanguage = nullptr;
    std::unique_ptr<TBuilderProject> FProject;
    TPackageProduction* FProduction = nullptr;
    bool FCloseWhenCompressed = false;
    QLabel* FStatusLabel = nullptr;
    TPackagePathField* FPackageField = nullptr;
    TfrmEditLanguageList* FEditLanguageList = nullptr;
    TfrmVersionInfo* FVersionInfo = nullptr;
};

}  // namespace qv
