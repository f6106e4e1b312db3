#include "compiler/TPackageCompiler.h"

#include <optional>

#include "common/PathEdit.h"
#include "format/TNameIndex.h"
#include "compiler/TPackageOutput.h"
#include "compiler/TPackageResources.h"
#include "format/IconCount.h"
#include "format/TPackageLayout.h"
#include "format/TProjectFile.h"
#include "format/TProjectFileNames.h"
#include "icon/TQVIcon.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/text/TAnsiStringList.h"
#include "platform/text/TUnicodeStringList.h"

namespace qv {

// Everything a build reads before it starts the output. The icons are only named here: each is
// loaded as it is written, so a build holds one icon at a time. A failure at any step removes
// the new file, so the output path is untouched either way.
struct TPackageCompiler::TInputs {
    std::string folder;
    std::string outputPath;
    Bytes version;
    bool hasBanner = false;
    Bytes banner;
    TAnsiStringList info;
    std::unique_ptr<TNameIndex> infoNames;
    std::string infoText;  // the info file's lines, each ending in CR LF
    std::string iconDir;
    size_t iconCount = 0;
    TQVIcon mainIcon;
    std::u16string languageList;
    std::vector<std::u16string> sysTexts, readmeTexts;
};

namespace {

// The file a project names. A name that leaves the project folder fails the build: a project
// must never carry a file from elsewhere into a package its author may publish.
std::string InsideProject(const std::string& folder, const std::string& name) {
    const std::optional<std::string> path = ProjectFilePath(folder, name);
    if (!path) throw EQVError("The project names a file outside its folder: " + name);
    return *path;
}

size_t IconCount(const std::string& text) {
    const std::optional<size_t> count = ParseIconCountStrict(text);
    if (!count) throw EQVError("iconcount is not a count: " + text);
    return *count;
}

}  // namespace

TPackageCompiler::TPackageCompiler(const uint8_t* runtime, size_t size) : FRuntime(runtime), FRuntimeSize(size) {}
TPackageCompiler::~TPackageCompiler() = default;

int32_t TPackageCompiler::Compile(const std::string& projectPath, const std::string& outputPath) {
    try {
        return CompileChecked(projectPath, outputPath);
    } catch (...) {
        return crFailed;
    }
}

int32_t TPackageCompiler::CompileChecked(const std::string& projectPath, const std::string& outputArgument) {
    if (!FileExists(projectPath)) return crNoProject;
    const std::string folder = ExtractFilePath(projectPath);
    if (folder.empty()) return crFailed;
    TInputs in;
    in.folder = folder;
    // An output whose folder does not exist is taken relative to the project folder.
    in.outputPath = DirectoryExists(ExtractFilePath(outputArgument)) ? outputArgument : folder + outputArgument;

    const int32_t checked = ReadInputs(projectPath, in);
    if (checked != crSuccess) return checked;

    return WritePackage(in);
}

int32_t TPackageCompiler::ReadInputs(const std::string& projectPath, TInputs& in) {
    const std::string folder = ExtractFilePath(projectPath);
    // Read once, as a regular file: a pipe or device named as the project fails here.
    const TProjectFile project = TProjectFile::Read(projectPath);

    const std::string versionPath = InsideProject(folder, project.Value(TProjectFile::kVersionInfo));
    if (!FileExists(versionPath)) return crNoVersionInfo;
    in.version = ReadWholeFile(versionPath);

    const std::string bannerName = project.Value(TProjectFile::kBanner);
    std::string bannerPath;
    if (!bannerName.empty()) {
        bannerPath = InsideProject(folder, bannerName);
        if (!FileExists(bannerPath)) return crNoBanner;
    }

    const std::string infoPath = InsideProject(folder, project.Value(TProjectFile::kInfo));
    if (!FileExists(infoPath)) return crNoPackageInfo;
    in.info.LoadFromFile(infoPath);
    in.infoNames = std::make_unique<TNameIndex>(in.info);
    in.iconCount = IconCount(in.infoNames->Values(kIconCountName));
    in.iconDir = project.Value(TProjectFile::kIconDir);
    in.infoText = in.info.Text();

    const std::string mainIconPath = InsideProject(folder, project.Value(TProjectFile::kMainIcon));
    if (!FileExists(mainIconPath)) {
        // The icons come first: one that cannot be read fails the build before this code.
        CheckIcons(in);
        return crNoMainIcon;
    }
    in.mainIcon.LoadFromFile(mainIconPath);

    ReadLanguages(TProjectFileNames(projectPath), project.Value(TProjectFile::kLanguageList), in);
    // The banner too is read before the output is touched, so that no input can fail after it.
    if (!bannerPath.empty()) {
        in.banner = ReadWholeFile(bannerPath);
        in.hasBanner = true;
    }
    return crSuccess;
}

// Looked for in the icon folder first, then in the project folder itself. An icon folder outside
// the project (an absolute one, as the builder may store) holds none of them.
void TPackageCompiler::LoadIcon(const TInputs& in, size_t index, TQVIcon& icon) {
    const std::string name = in.infoNames->Values(IconNameKey(int64_t(index)));
    const std::optional<std::string> inIconDir =
        ProjectFilePath(in.folder, in.iconDir.empty() ? name : in.iconDir + "/" + name);
    icon.LoadFromFile(inIconDir && FileExists(*inIconDir) ? *inIconDir : InsideProject(in.folder, name));
}

// Loads every icon once and lets it go, for the paths that end before the icons are written.
// One by one as they are named, so a damaged or huge "iconcount" fails at the first icon that
// cannot be read instead of reserving memory for all of them.
void TPackageCompiler::CheckIcons(const TInputs& in) {
    for (size_t i = 0; i < in.iconCount; ++i) {
        TQVIcon icon;
        LoadIcon(in, i, icon);
    }
}

void TPackageCompiler::ReadLanguages(const TProjectFileNames& names, const std::string& langName, TInputs& in) {
    TUnicodeStringList languages;
    languages.LoadFromFile(InsideProject(names.Folder, langName));
    in.languageList = languages.Text();
    for (size_t j = 0; j < size_t(languages.Count()); ++j) {
        TUnicodeStringList text;
        text.LoadFromFile(names.Folder + names.SysTextFile(j));
        in.sysTexts.push_back(text.Text());
        text.LoadFromFile(names.Folder + names.ReadmeFile(j));
        in.readmeTexts.push_back(text.Text());
    }
}

// The package is built in a new file beside the output and takes its place only when complete.
int32_t TPackageCompiler::WritePackage(TInputs& in) const {
    TPackageOutput output(in.outputPath);
    output.Create(FRuntime, FRuntimeSize);
    AddResources(output.Resources(), in);
    output.Commit();
    return crSuccess;
}

void TPackageCompiler::AddResources(TResourceWriter& writer, TInputs& in) {
    TPackageResources out(writer);
    out.AddInfo(in.infoText);
    out.AddUnicodeText(TPackageLayout::kLanguageList, in.languageList);
    for (size_t j = 0; j < in.sysTexts.size(); ++j) {
        out.AddUnicodeText(TPackageLayout::LanguageSys(int64_t(j)), in.sysTexts[j]);
        out.AddUnicodeText(TPackageLayout::LanguageReadme(int64_t(j)), in.readmeTexts[j]);
    }
    out.AddVersion(in.version);
    if (in.hasBanner) out.AddBanner(in.banner);
    in.banner = Bytes();  // written: only one input at a time need stay in memory
    out.AddIconGroup(TPackageLayout::kMainIcon, in.mainIcon);
    // Each icon is loaded as it is written and released before the next.
    for (size_t i = 0; i < in.iconCount; ++i) {
        TQVIcon icon;
        LoadIcon(in, i, icon);
        out.AddIconGroup(TPackageLayout::Icon(int64_t(i)), icon);
    }
    out.AddCheckIndex();
}

}  // namespace qv
