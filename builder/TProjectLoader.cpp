#include "builder/TProjectLoader.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <unordered_map>

#include "builder/TBuilderProject.h"
#include "builder/TIconFileBatch.h"
#include "builder/TLanguagePage.h"
#include "builder/TPackageInfoPage.h"
#include "builder/TProjectView.h"
#include "common/PathEdit.h"
#include "format/AsciiValueIndex.h"
#include "format/IconCount.h"
#include "format/TProjectFile.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/text/Numbers.h"
#include "platform/text/TAnsiStringList.h"
#include "platform/text/TUnicodeStringList.h"
#include "platform/qt/QtText.h"

namespace qv {
namespace {

// "True", or a number other than 0; anything else is off.
bool InfoBool(const std::string& value) {
    if (QString::fromStdString(value).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    int32_t number = 0;
    return TryStrToInt(value, number) && number != 0;
}

// A name read from the project as a path in the project folder; "" for a name that leaves the
// folder, which then counts as a missing file.
std::string InsideProject(const std::string& folder, const std::string& name) {
    return ProjectFilePath(folder, name).value_or(std::string());
}

// The entry whose text is exactly the given one, else the fallback.
int EntryOf(const QComboBox& list, const QString& text, int fallback) {
    const int found = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found >= 0 ? found : fallback;
}

}  // namespace

TProjectLoader::TProjectKeys TProjectLoader::ReadProjectFile(const std::string& path) {
    const TProjectFile project = TProjectFile::ReadOrEmpty(path);
    const std::string folder = TProjectFileNames(path).Folder;
    const auto file = [&](const char* key) { return InsideProject(folder, project.Value(key)); };
    TProjectKeys keys;
    keys.InfoFile = file(TProjectFile::kInfo);
    keys.LanguagesFile = file(TProjectFile::kLanguageList);
    keys.IconDir = NormalizeRelativeName(project.Value(TProjectFile::kIconDir));
    keys.MainIconFile = file(TProjectFile::kMainIcon);
    keys.OutputDir = project.Value(TProjectFile::kOutputDir);
    const std::string version = file(TProjectFile::kVersionInfo);
    keys.VersionInfo = version.empty() ? version : version.substr(AppendBackslash(folder).size());
    keys.BannerFile = file(TProjectFile::kBanner);
    return keys;
}

bool TProjectLoader::Load(const std::string& projectPath) {
    // Companion files are found beside the project file, so a name relative to the working
    // folder is made whole first.
    const std::string path = projectPath.empty() ? projectPath : ExpandFileName(projectPath);
    // Nothing of the document before survives an open.
    P.Reset();
    P.SetProjectPath(path);
    const TProjectFileNames names(path);
    const TProjectKeys keys = ReadProjectFile(path);
    P.InfoPage().txtIconDir->setText(PathToQ(keys.IconDir));
    P.SetOutputDir(keys.OutputDir);
    P.SetVersionInfoFile(keys.VersionInfo);

    TOutcome outcome = TOutcome::Failed;
    try {
        outcome = ReadCompanions(names, keys);
    } catch (const std::exception&) {
        // Errors after the project file was read are not reported one by one; the open ends
        // with what was read so far.
    }
    if (outcome != TOutcome::Complete) {
        EndIncomplete(outcome, path);
        return false;
    }
    P.SetSaved();
    P.View().ProjectPlaced(path);
    return true;
}

TProjectLoader::TOutcome TProjectLoader::ReadCompanions(const TProjectFileNames& names, const TProjectKeys& keys) {
    ReadBanner(keys.BannerFile);
    const std::string& infoFile = keys.InfoFile;
    if (!FileExists(infoFile)) return TOutcome::EndedEarly;
    TAnsiStringList info;
    info.LoadFromFile(infoFile);
    ReadInfo(info);
    ReadIcons(info, names.Folder, keys.IconDir);
    const std::string& mainIcon = keys.MainIconFile;
    if (!FileExists(mainIcon)) return TOutcome::EndedEarly;
    ReadPackageIcon(mainIcon);
    return ReadLanguages(names, keys.LanguagesFile) ? TOutcome::Complete : TOutcome::EndedEarly;
}

void TProjectLoader::ReadBanner(const std::string& file) {
    if (file.empty() || !FileExists(file)) return;
    P.DrawBannerFile(file);
}

void TProjectLoader::ReadInfo(const TAnsiStringList& info) {
    TPackageInfoPage& page = P.InfoPage();
    page.txtPackageTitle->setText(AnsiToQ(info.Values("packname")));
    page.chkMakeAgree->setChecked(InfoBool(info.Values("agreebutton")));
    page.cboBannerURL->setEditText(AnsiToQ(info.Values("bannerurl")));
    page.cboColorDepth->setCurrentIndex(
        EntryOf(*page.cboColorDepth, AnsiToQ(info.Values("showiconbit")) + QStringLiteral("bit"), 1));
    const QString size = QStringLiteral("%1 x %2 pixel")
                             .arg(AnsiToQ(info.Values("showiconwidth")), AnsiToQ(info.Values("showiconheight")));
    page.cboIconSize->setCurrentIndex(EntryOf(*page.cboIconSize, size, TPackageInfoPage::kDefaultIconSize));
}

void TProjectLoader::ReadIcons(const TAnsiStringList& info, const std::string& folder, const std::string& iconFolder) {
    const std::optional<int32_t> count = ParseIconCount(info.Values(kIconCountName));
    if (!count) throw EQVError("The icon count is not a number");
    P.RemoveIconRows();
    // Indexed once: a thousand icon names are then found without a thousand searches.
    const std::unordered_map<std::string, std::string> values = AsciiValueIndex(info);
    // The rows join the list together; those read before an error still do.
    TIconFileBatch rows(P.ThumbnailSize());
    try {
        for (int32_t i = 0; i < *count; ++i) {
            const auto found = values.find(IconNameKey(i));
            const std::string name = found == values.end() ? std::string() : found->second;
            // Tried where it normally is; only a file that is not there is looked for beside the project.
            const std::string inIconDir = InsideProject(folder, iconFolder.empty() ? name : iconFolder + "/" + name);
            try {
                rows.Load(inIconDir);
            } catch (const EFOpenError&) {
                if (FileExists(inIconDir)) throw;
                rows.Load(InsideProject(folder, name));
            }
        }
    } catch (...) {
        rows.AppendTo(*P.InfoPage().lvIcon);
        throw;
    }
    rows.AppendTo(*P.InfoPage().lvIcon);
}

void TProjectLoader::ReadPackageIcon(const std::string& file) {
    // Read aside first: an icon file that fails keeps the package icon the project had.
    TQVIcon icon;
    icon.LoadFromFile(file);
    P.SetPackageIcon(std::move(icon), file);
}

bool TProjectLoader::ReadLanguages(const TProjectFileNames& names, const std::string& languageList) {
    TUnicodeStringList languages;
    languages.LoadFromFile(languageList);
    if (languages.Count() == 0) return false;
    // Every text is read before any is taken over, so the languages come whole from one project.
    std::vector<std::u16string> sysTexts, readmeTexts;
    for (size_t j = 0; j < size_t(languages.Count()); ++j) {
        TUnicodeStringList sys, readme;
        sys.LoadFromFile(names.Folder + names.SysTextFile(j));
        readme.LoadFromFile(names.Folder + names.ReadmeFile(j));
        sysTexts.push_back(sys.Text());
        readmeTexts.push_back(readme.Text());
    }
    QStringList languageNames;
    for (const std::u16string& name : languages.Lines()) languageNames << QString::fromStdU16String(name);
    P.SetLanguages(languageNames, std::move(sysTexts), std::move(readmeTexts));
    return true;
}

void TProjectLoader::EndIncomplete(TOutcome outcome, const std::string& path) {
    QComboBox* selector = P.LanguagePage().tntcboLanguage;
    if (selector->currentIndex() < 0) selector->setCurrentIndex(0);
    P.DataToLanguagePage();
    P.SetModified();
    P.View().ShowStatus(QCoreApplication::translate("TProjectLoader", "プロジェクトを一部しか読み込めませんでした。"));
    if (outcome == TOutcome::Failed) P.View().ProjectPlaced(path);
}

}  // namespace qv
