/*
 * Writes the builder's project document out as a project file set: the project file naming its
 * companions, the package information list with the icon files it lists, the package icon, the
 * version and banner files, and the language list with one system text and one readme per
 * language. Save does both a real save and a temporary save to build from; a real save also sets
 * the project path, the version file name and the saved state. Each written path passes through
 * Used, which records it in FUsed. The language page is pushed into the data before anything is
 * written.
 */
#include "builder/TProjectSaver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "builder/BannerPictures.h"
#include "builder/BuilderResources.h"
#include "builder/TBuilderProject.h"
#include "builder/TIconRow.h"
#include "builder/TPackageInfoPage.h"
#include "builder/TProjectView.h"
#include "common/PathEdit.h"
#include "format/IconCount.h"
#include "format/TProjectFile.h"
#include "format/TProjectFileWriter.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/text/TAnsiStringList.h"
#include "platform/io/TMemoryStream.h"
#include "platform/text/TUnicodeStringList.h"
#include "platform/qt/QtText.h"

namespace qv {
namespace {

// A banner link equal to this bare prefix counts as no link: it is not written and makes no banner
// file on its own.
const QString kEmptyLink = QStringLiteral("http://");

// Writes one language's whole text to path as a Unicode list file.
void WriteUnicodeList(const std::string& path, const std::u16string& text) {
    TUnicodeStringList list;
    list.SetText(text);
    list.SaveToFile(path);
}

}  // namespace

// temporary: a save to build from, which leaves the project's path, stored version file name and
// banner picture as they were.
void TProjectSaver::Save(const std::string& path, bool temporary) {
    P.LanguagePageToData();
    if (!temporary) P.SetProjectPath(path);
    const TProjectFileNames names(path);
    if (FileExists(path)) DeleteFileIfExists(path);

    TProjectFileWriter project(Used(path));
    project.Write(TProjectFile::kInfo, names.InfoFile());
    project.Write(TProjectFile::kLanguageList, names.LanguageListFile());
    const std::string iconDir = IconSourceDir(names.Folder, temporary);
    // A relative icon folder is recorded as used too; with its trailing delimiter, ExtractFileDir
    // yields the folder itself.
    if (!iconDir.empty() && iconDir[0] != PathDelim) Used(ExtractFileDir(names.Folder + iconDir));
    project.Write(TProjectFile::kIconDir, iconDir);
    project.Write(TProjectFile::kMainIcon, TProjectFileNames::PackageIconFile());
    project.Write(TProjectFile::kOutputDir, P.OutputDir());
    project.Write(TProjectFile::kVersionInfo, WriteVersionFile(names, temporary));
    WriteBanner(project, names, temporary);

    // A temporary save owns the icons under a relative folder of the temporary folder; an
    // absolute folder is the user's own and keeps its files.
    const bool refreshIcons = temporary && !iconDir.empty() && iconDir[0] != PathDelim;
    // PackageInfo writes the icon files while listing them, and the list is saved only after every
    // icon name has passed its check.
    PackageInfo(names.Folder, iconDir, refreshIcons).SaveToFile(Used(names.Folder + names.InfoFile()));
    P.PackageIcon().SaveToFile(Used(names.Folder + TProjectFileNames::PackageIconFile()));
    WriteLanguages(names);

    // A temporary save stops here: the document keeps its saved or modified state and the window
    // its project place.
    if (temporary) return;
    P.SetSaved();
    P.View().ProjectPlaced(path);
}

// Records file among the files this saver wrote and returns it, so a path is used and recorded in
// one expression.
std::string TProjectSaver::Used(const std::string& file) {
    FUsed.push_back(file);
    return file;
}

// Returns the icon folder with a trailing delimiter, or "" when there is none or it cannot be
// used. Example: "icons" with folder "/p/" checks or creates "/p/icons" and returns "icons" plus
// the delimiter.
std::string TProjectSaver::IconSourceDir(const std::string& folder, bool temporary) const {
    const std::string text = QToPath(P.InfoPage().txtIconDir->text());
    if (text.empty()) return std::string();
    // A relative folder belongs to the project folder, never to the working folder of the
    // program: icons written there would be lost to the project. The temporary copy keeps its
    // icons inside its own folder.
    if (temporary && text[0] != PathDelim && !ProjectFilePath(folder, text)) return std::string();
    const bool usable = text[0] == PathDelim ? DirectoryExists(text)
                                              : DirectoryExists(folder + text) || ForceDirectories(folder + text);
    return usable ? AppendBackslash(text) : std::string();
}

std::string TProjectSaver::WriteVersionFile(const TProjectFileNames& names, bool temporary) {
    // A version file is never carried along: a folder without one gets the default block.
    std::string file = P.VersionInfoFile();
    // The stored name is looked up in the target folder, so a save into another folder writes the
    // default version block under that folder's version file name.
    if (!FileExists(names.Folder + file)) {
        file = names.VersionFile();
        WriteWholeFile(names.Folder + file, BuilderRawResource(kDefaultVersionResource));
    }
    Used(names.Folder + file);
    if (!temporary) P.SetVersionInfoFile(file);
    return file;
}

void TProjectSaver::WriteBanner(TProjectFileWriter& project, const TProjectFileNames& names, bool temporary) {
    const QString link = P.InfoPage().cboBannerURL->currentText();
    const bool hasPicture = !P.BannerImage().isNull();
    // With neither a picture nor a real link, no banner key or file is written.
    if (!hasPicture && (link.isEmpty() || link == kEmptyLink)) return;
    project.Write(TProjectFile::kBanner, names.BannerFile());
    const std::string file = Used(names.Folder + names.BannerFile());
    if (hasPicture) {
        WriteWholeFile(file, EncodeBannerPng(P.BannerImage()));
        return;
    }
    const Bytes png = BuilderRawResource(kDefaultBannerResource);
    WriteWholeFile(file, png);
    // A real save also shows the default banner it wrote, so the window matches the saved file.
    if (temporary) return;
    P.DrawBanner(LoadPictureBytes(png, ".png"));
}

void TProjectSaver::RefreshIconFile(TQVIcon& icon, const std::string& file) {
    // Rewritten only when it differs: rewriting a file in place costs far more than reading it.
    TMemoryStream stream;
    icon.SaveToStream(stream);
    if (ReadWholeFile(file) != stream.Data()) WriteWholeFile(file, stream.Data());
}

// Builds the package information list and writes each listed icon file on the way. refresh: the
// icons belong to a temporary save, so existing files are compared and rewritten and each file is
// recorded in TempIconFiles.
TAnsiStringList TProjectSaver::PackageInfo(const std::string& folder, const std::string& iconDir, bool refresh) {
    TPackageInfoPage& page = P.InfoPage();
    TAnsiStringList info;
    const auto add = [&info](const std::string& key, const std::string& value) {
        // Empty values are left out, so a blank title writes no packname line at all.
        if (!value.empty()) info.Add(key + "=" + value);
    };
    add("packname", QToAnsi(page.txtPackageTitle->text()));
    add("agreebutton", page.chkMakeAgree->isChecked() ? "True" : "False");
    const QString text = page.cboBannerURL->currentText();
    const QString link = text == kEmptyLink ? QString() : text;
    add("bannerurl", QToAnsi(link));
    // A new link joins the list at entry 1, just below the first entry, and only when it is not
    // already there.
    if (!link.isEmpty() && page.cboBannerURL->findText(link, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        page.cboBannerURL->insertItem(1, link);
    add("showiconbit", std::to_string(TPackageInfoPage::ColorDepthBits(page.cboColorDepth->currentIndex())));
    const std::string pixels = std::to_string(TPackageInfoPage::IconSizePixels(page.cboIconSize->currentIndex()));
    add("showiconwidth", pixels);
    // Icons are square: one pixel count serves as both width and height.
    add("showiconheight", pixels);
    QTreeWidget& list = *page.lvIcon;
    add(kIconCountName, std::to_string(list.topLevelItemCount()));
    // The icon files go into the project's icon folder when that exists, else to iconDir as it
    // stands.
    const std::string target = DirectoryExists(folder + iconDir) ? folder + iconDir : iconDir;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        TIconRow* row = TIconRow::At(list, i);
        const std::string caption = QToPath(row->Caption());
        // A caption names a file in the icon folder; one that reaches out of it is never written.
        if (!ProjectFilePath(target, caption))
            throw EFCreateError("Cannot create file \"" + target + caption + "\". The name leaves the icon folder");
        // An icon file already there is the project's: it is not overwritten.
        const std::string file = Used(target + caption);
        // An icon this run's temporary save already wrote with this serial is skipped; a missing
        // file is written; an existing file is rewritten only under refresh and only when its
        // bytes differ. A real save keeps an existing file.
        if (refresh && P.TempIconFiles().Current(file, row->Serial())) {
            // written by an earlier temporary save of this run and untouched since
        } else if (!FileExists(file)) {
            row->Icon().SaveToFile(file);
        } else if (refresh) {
            RefreshIconFile(row->Icon(), file);
        }
        // Recording file with the row's serial lets the next temporary save skip it while the row
        // stays unchanged.
        if (refresh) P.TempIconFiles().Record(file, row->Serial());
        info.Add(IconNameKey(i) + "=" + caption);
    }
    return info;
}

// Writes the language list, then for each index j the system text and readme files named by j.
void TProjectSaver::WriteLanguages(const TProjectFileNames& names) {
    TUnicodeStringList languages;
    for (const QString& name : P.LanguageNames()) languages.Add(name.toStdU16String());
    languages.SaveToFile(Used(names.Folder + names.LanguageListFile()));
    const std::vector<std::u16string>& sysTexts = P.SysTexts();
    const std::vector<std::u16string>& readmeTexts = P.ReadmeTexts();
    for (size_t j = 0; j < sysTexts.size(); ++j) {
        WriteUnicodeList(Used(names.Folder + names.SysTextFile(j)), sysTexts[j]);
        WriteUnicodeList(Used(names.Folder + names.ReadmeFile(j)), readmeTexts[j]);
    }
}

}  // namespace qv
