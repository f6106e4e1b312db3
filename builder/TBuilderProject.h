#pragma once
// The project the builder edits: its fields (path, version file, output folder, the texts of
// every language, the package icon, the banner, the modified state) and the two pages whose
// controls hold the rest (package information, icon rows, languages). It opens and saves the
// project's file set and tells its view what the title and status bar show.
#include <QImage>
#include <QSize>
#include <QStringList>

#include <string>
#include <vector>

#include "builder/core/TIconFileStamps.h"
#include "icon/TQVIcon.h"

namespace qv {

class TLanguagePage;
class TPackageInfoPage;
class TProjectView;

class TBuilderProject {
public:
    static constexpr const char* kNewProjectPath = "newpackage.ipp";

    // The template files of the four languages of a new project, in order.
    static std::vector<std::string> DefaultTemplates();

    // programDir: where the language templates of a new project are, ending in a delimiter.
    // The pages and the view must outlive the document.
    TBuilderProject(std::string programDir, TPackageInfoPage& info, TLanguagePage& language, TProjectView& view);

    // The state of a new project, shown as it is; the modified state is left to the caller.
    void Reset();
    // True when the whole file set was read (see TProjectLoader).
    bool Load(const std::string& path);
    void Save(const std::string& path, bool temporary);

    void SetModified();
    void SetLangModified();
    void SetSaved();

    // The selected language between the two text arrays and the language page.
    void DataToLanguagePage();
    void LanguagePageToData();
    // Stores the page's texts when they were edited since last stored.
    void StoreEditedPage();
    // The page shows the selected language; the modified state stays as it was.
    void ShowSelectedLanguage();
    // The languages as a whole: names in order and their two texts; the first is shown.
    void SetLanguages(const QStringList& names, std::vector<std::u16string> sysTexts,
                      std::vector<std::u16string> readmeTexts);
    QStringList LanguageNames() const;

    void AddIconFile(const std::string& path);
    // Appends a row for every file that can be read, in order, marks the project modified when
    // one was added, and reports the files that could not be read in one error box, by name.
    void AddIconFiles(const std::vector<std::string>& paths);
    void RemoveIconRows();
    // The thumbnail size of the icon rows, as the list shows them.
    QSize ThumbnailSize() const;

    void ShowPackageIcon();
    // Reads the package icon from an icon file, shows it and marks the project modified.
    void LoadPackageIcon(const std::string& path);
    // Takes a package icon read elsewhere, from file, and shows it.
    void SetPackageIcon(TQVIcon icon, const std::string& file);
    // Draws a picture file onto the banner and marks the project modified.
    void LoadBannerImage(const std::string& path);
    // Draws a picture file, or a picture, onto the banner, made white when there was none.
    void DrawBannerFile(const std::string& path);
    void DrawBanner(const QImage& picture);
    // False when there was no banner.
    bool DeleteBanner();

    const std::string& ProjectPath() const { return FProjectPath; }
    void SetProjectPath(std::string path) { FProjectPath = std::move(path); }
    const std::string& VersionInfoFile() const { return FVersionInfoFile; }
    void SetVersionInfoFile(std::string file) { FVersionInfoFile = std::move(file); }
    const std::string& OutputDir() const { return FOutputDir; }
    void SetOutputDir(std::string folder) { FOutputDir = std::move(folder); }
    const std::vector<std::u16string>& SysTexts() const { return FSysTexts; }
    const std::vector<std::u16string>& ReadmeTexts() const { return FReadmeTexts; }
    const TQVIcon& PackageIcon() const { return FPackageIcon; }
    TQVIcon& PackageIcon() { return FPackageIcon; }
    const QImage& BannerImage() const { return FBannerImage; }  // null: no banner
    TIconFileStamps& TempIconFiles() { return FTempIconFiles; }
    bool Modified() const { return FModified; }
    bool LangPageEdited() const { return FLangPageEdited; }

    TPackageInfoPage& InfoPage() const { return FInfo; }
    TLanguagePage& LanguagePage() const { return FLanguage; }
    TProjectView& View() const { return FView; }

private:
    void SetDefaultLanguages();
    // The selector and both arrays, the first language selected; the page is left as it was.
    void FillLanguages(const QStringList& names, std::vector<std::u16string> sysTexts,
                       std::vector<std::u16string> readmeTexts);
    // The language the page shows, or -1 when the selector holds none that has texts.
    int SelectedLanguage() const;
    void ShowState();

    std::string FProgramDir;
    TPackageInfoPage& FInfo;
    TLanguagePage& FLanguage;
    TProjectView& FView;

    std::string FProjectPath;
    std::string FVersionInfoFile;
    std::string FOutputDir;
    std::vector<std::u16string> FSysTexts;
    std::vector<std::u16string> FReadmeTexts;
    TQVIcon FPackageIcon;
    TIconFileStamps FTempIconFiles;  // icon files of the temporary saves
    QImage FBannerImage;             // null: no banner
    bool FLangPageEdited = false;
    bool FModified = false;
};

}  // namespace qv
