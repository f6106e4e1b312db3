/*
 * Turns the open project into a package through a compiler library, can compress the package with
 * an external program, and test-runs it as a child process. A TPlace names the project path,
 * output folder and target, and the path helpers derive the source to compile and the output path
 * from it. Compile kills a running test first, saves a modified project, or one whose folder is
 * gone, into a private temporary folder, and records the files used there. Compress and Run each
 * compile first and then act on the package. A timer polls the test process so that it is reaped
 * once it ends.
 */
#include "builder/TPackageProduction.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include "builder/TBuilderProject.h"
#include "builder/TProductionView.h"
#include "builder/TKeptText.h"
#include "builder/TProjectSaver.h"
#include "builder/core/TPackageBackup.h"
#include "common/PathEdit.h"
#include "format/CompilerTexts.h"
#include "format/TCompilerLibrary.h"
#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TSystemSeams.h"

namespace qv {
namespace {

constexpr char kContext[] = "TPackageProduction";

// Half a second between polls. The timer runs from StartTestRun until the process ends or is
// killed.
constexpr int kReapIntervalMs = 500;

}  // namespace

TPackageProduction::TPackageProduction(TBuilderProject& project, TProductionView& view, std::string programDir,
                                       QObject* parent)
    : QObject(parent), FProject(project), FView(view), FProgramDir(std::move(programDir)) {
    // A test run the user closed is reaped here, so that no zombie waits for the next build.
    FReaper.setInterval(kReapIntervalMs);
    connect(&FReaper, &QTimer::timeout, this, &TPackageProduction::ReapTestRun);
}

std::string TPackageProduction::PackageName(const std::string& path, TPackageTarget target) {
    // Example: "C:\p\demo.ipp" gives "demo" plus the target's extension.
    return ChangeFileExt(ExtractFileName(path), target.Extension());
}

std::vector<std::string> TPackageProduction::CompressorArguments(const std::string& compressor,
                                                                 const std::string& package, bool dontCompressIcons) {
    // Example: compressor "c", package "p" and icons left uncompressed give c -9
    // --compress-icons=0 p. The package path always comes last.
    std::vector<std::string> argv{compressor, "-9"};
    if (dontCompressIcons) argv.push_back("--compress-icons=0");
    argv.push_back(package);
    return argv;
}

TPackageProduction::TPlace TPackageProduction::ProjectPlace() const {
    return TPlace{FProject.ProjectPath(), FProject.OutputDir(), FView.Target()};
}

bool TPackageProduction::ProjectFolderExists(const TPlace& place) {
    const std::string folder = ExtractFilePath(place.ProjectPath);
    return !folder.empty() && DirectoryExists(folder);
}

std::string TPackageProduction::PackagePath(const TPlace& place) {
    // An output folder wins; otherwise the package sits beside the project file, with the target's
    // extension.
    if (!place.OutputDir.empty()) return AppendBackslash(place.OutputDir) + PackageName(place.ProjectPath, place.Target);
    return ChangeFileExt(place.ProjectPath, place.Target.Extension());
}

std::string TPackageProduction::WithDesktopRule(const TPlace& place, const std::string& package) {
    // The package moves to the desktop, keeping its file name, only when no output folder is set
    // and the project's folder is missing. Without a desktop folder the path stays as given.
    if (!place.OutputDir.empty() || ProjectFolderExists(place)) return package;
    const std::string desktop = GetDesktopDirectory();
    return desktop.empty() ? package : AppendBackslash(desktop) + ExtractFileName(package);
}

// Follows PackagePath and WithDesktopRule for a source that may be a temporary copy: names come
// from source, and the project path is used only when its folder exists. Example: no output
// folder, a missing project folder and desktop "D" give D plus source's name with the target's
// extension.
std::string TPackageProduction::OutputPath(const TPlace& place, const std::string& source) {
    const char* ext = place.Target.Extension();
    if (!place.OutputDir.empty()) return AppendBackslash(place.OutputDir) + PackageName(source, place.Target);
    const bool folderExists = ProjectFolderExists(place);
    const std::string desktop = folderExists ? std::string() : GetDesktopDirectory();
    if (!desktop.empty()) return AppendBackslash(desktop) + PackageName(source, place.Target);
    if (folderExists) return ChangeFileExt(place.ProjectPath, ext);
    return ChangeFileExt(source, ext);
}

std::string TPackageProduction::BuildSource(const TPlace& place, std::vector<std::string>& temporaryFiles) {
    // An unmodified project in an existing folder compiles from its own file; otherwise a saved
    // copy is compiled.
    if (!FProject.Modified() && ProjectFolderExists(place)) return place.ProjectPath;
    // The copy goes into a folder of the user's own: in the shared temporary folder another
    // user could have put links under its fixed names.
    const std::string temp = FTemporary.Folder();
    // An empty folder means there is no private folder; the empty return makes Compile fail with
    // its status.
    if (temp.empty()) return std::string();
    const std::string source = AppendBackslash(ExpandLongFileName(temp)) + ExtractFileName(place.ProjectPath);
    TProjectSaver saver(FProject);
    // The guard runs on every exit from this function, also if Save throws, so the files the saver
    // used are still handed back.
    const auto collect = qScopeGuard([&] { temporaryFiles = saver.UsedFiles(); });
    saver.Save(source, true);
    return source;
}

QString TPackageProduction::CompileStatus(int32_t code) {
    const std::string text = CompileResultText(code);
    const std::string unknown = kUnknownCompileResult;
    // A text that starts with the unknown-result prefix has only the prefix translated; the rest
    // is appended as it is.
    if (text.compare(0, unknown.size(), unknown) != 0) return TKeptText::PureLayerText("CompilerTexts", text);
    return TKeptText::PureLayerText("CompilerTexts", unknown) + QString::fromStdString(text.substr(unknown.size()));
}

void TPackageProduction::Fail(const char* status) {
    Seams().Beep();
    FView.ShowStatus(QCoreApplication::translate(kContext, status));
}

void TPackageProduction::ShowLibraryError() {
    Seams().MessageDlg(QCoreApplication::translate("TPackageProduction", "ライブラリの読み込みに失敗しました。"), mtError, mbOK,
                       QCoreApplication::translate("TPackageProduction", "エラー"));
}

std::string TPackageProduction::Compile() { return Compile(ProjectPlace()).Output; }

TPackageProduction::TBuild TPackageProduction::Compile(const TPlace& place) {
    // Kill first, so no earlier test run is still going while the package is rebuilt.
    Kill();
    // What this build put into the private folder stays until the next build or the end.
    std::vector<std::string> temporaryFiles;
    // Runs on every return, the early failure included, so FTemporary is given this build's list
    // each time.
    const auto keep = qScopeGuard([&] { FTemporary.Keep(temporaryFiles); });
    TBuild build;
    build.Source = BuildSource(place, temporaryFiles);
    if (build.Source.empty() || !FileExists(build.Source)) {
        Fail(QT_TRANSLATE_NOOP("TPackageProduction", "プロジェクトが保存されていません。"));
        return TBuild();
    }
    build.Output = OutputPath(place, build.Source);
    // The output joins the list that is handed to FTemporary.Keep.
    temporaryFiles.push_back(build.Output);
    build.Succeeded = CompileFrom(build.Source, build.Output);
    return build;
}

std::string TPackageProduction::BuiltPackage(const TPlace& place, const std::string& built) {
    // An empty result from a failed build falls back to where the package would be, so an older
    // package there is still used.
    return built.empty() ? WithDesktopRule(place, PackagePath(place)) : built;
}

bool TPackageProduction::CompileFrom(const std::string& source, const std::string& output) {
    const std::optional<int32_t> code = CallCompiler(source, output);
    // nullopt means the library failed and an error dialog was shown; no status or built path is
    // set then.
    if (!code) return false;
    FView.ShowStatus(CompileStatus(*code));
    // A failed compile passes an empty path, clearing the last built package.
    FView.ShowBuiltPackage(*code == 0 ? output : std::string());
    return *code == 0;
}

std::optional<int32_t> TPackageProduction::CallCompiler(const std::string& source, const std::string& output) {
    TCompilerLibrary library;
    if (!library.Load(FProgramDir)) {
        ShowLibraryError();
        return std::nullopt;
    }
    // After a successful load, the library is unloaded on every way out.
    const auto unload = qScopeGuard([&library] { library.Unload(); });
    if (!library.HasCompilePackage()) {
        ShowLibraryError();
        return std::nullopt;
    }
    FView.ShowStatusNow(QCoreApplication::translate("TPackageProduction", "コンパイル中です..."));
    return library.CompilePackage(source, output);
}

void TPackageProduction::Compress() { Compress(ProjectPlace()); }

void TPackageProduction::Compress(const TPlace& place) {
    const std::string compressor = FProgramDir + kCompressorPath;
    // The compressor is checked before compiling, so a missing one costs no build.
    if (!FileExists(compressor)) return Fail(QT_TRANSLATE_NOOP("TPackageProduction", "UPXが見つかりません。"));
    // Compiles first; after a failed build, an older package at the expected path is still
    // compressed.
    const std::string package = BuiltPackage(place, Compile(place).Output);
    if (!FileExists(package)) return Fail(QT_TRANSLATE_NOOP("TPackageProduction", "パッケージが作成されていません。"));
    CompressBuilt(compressor, package);
}

void TPackageProduction::CompressBuilt(const std::string& compressor, const std::string& package) {
    // A compressor that cannot keep the resources appended to the file would leave a package
    // that starts without them; such a result is taken back.
    const TPackageBackup backup(package);
    // Without a backup nothing is compressed, since a bad result could not be taken back.
    if (!backup.Held()) return Fail(QT_TRANSLATE_NOOP("TPackageProduction", "圧縮できませんでした。"));
    FView.ShowStatus(QCoreApplication::translate("TPackageProduction", "圧縮中です..."));
    const bool dontIcons = FView.DontCompressIcons();
    // A count rather than a flag: CompressingEnded is emitted only when the count is back at 0.
    ++FCompressing;
    const TProcessRun run = Seams().RunProcessAndWait(CompressorArguments(compressor, package, dontIcons), "");
    --FCompressing;
    const auto ended = qScopeGuard([this] {
        if (FCompressing == 0) emit CompressingEnded();
    });
    if (!run.Start.Started()) {
        FView.ShowStatus(QStringLiteral("Exec Error %1").arg(run.Start.Error));
    } else if (run.ExitCode == 0 && TPackageBackup::ReadsAsPackage(package)) {
        FView.ShowStatus(QCoreApplication::translate("TPackageProduction", "圧縮完了。"));
    } else {
        Fail(backup.Restore() ? QT_TRANSLATE_NOOP("TPackageProduction", "圧縮できなかったため元に戻しました。")
                              : QT_TRANSLATE_NOOP("TPackageProduction", "圧縮できず、元にも戻せませんでした。"));
    }
}

std::string TPackageProduction::CompressAsFileName() const {
    return PackageName(FProject.ProjectPath(), FView.Target());
}

void TPackageProduction::CompressAs(const std::string& chosen) {
    // The chosen file supplies the output folder and, with the extension ".ipp", a name from which
    // PackageName derives the package's name; the project's own path is not used.
    Compress(TPlace{ChangeFileExt(ExtractFileName(chosen), ".ipp"), ExtractFilePath(chosen), FView.Target()});
}

void TPackageProduction::Run() {
    const TPlace place = ProjectPlace();
    const TBuild build = Compile(place);
    const std::string package = BuiltPackage(place, build.Output);
    // A Linux target runs the package itself. The note is null, so the compile status stays.
    if (place.Target == TPackageTarget::Linux) return StartTestRun({package}, nullptr);
    // Other targets run the package as an argument of the program FindProgram returns, which comes
    // first in argv.
    const std::string wine = Seams().FindProgram(kWine, {kWineLoader});
    if (!wine.empty())
        return StartTestRun({wine, package},
                            build.Succeeded ? QT_TRANSLATE_NOOP("TPackageProduction", "Wineでパッケージを起動しました。") : nullptr);
    // Without Wine the same project runs as a Linux package, so that the test run still shows
    // it; a build that failed has nothing new to show, and its status stays.
    if (!build.Succeeded) return;
    const std::string twin = BuildLinuxTwin(build.Source, package);
    if (!twin.empty())
        StartTestRun({twin}, QT_TRANSLATE_NOOP("TPackageProduction", "Wineが見つからないため、Linux版のパッケージを起動しました。"));
}

std::string TPackageProduction::BuildLinuxTwin(const std::string& source, const std::string& package) {
    const std::string temp = FTemporary.Folder();
    // The twin goes into the kTwinFolder subfolder of the private folder.
    const std::string folder = temp.empty() ? std::string() : AppendBackslash(temp) + kTwinFolder;
    const QString failed = QCoreApplication::translate("TPackageProduction", "Linux版のパッケージを作成できませんでした。");
    if (folder.empty() || !ForceDirectories(folder)) {
        Seams().Beep();
        FView.ShowStatus(failed);
        return std::string();
    }
    // Its own folder: a project file named like the twin cannot be overwritten by it.
    const std::string twin = AppendBackslash(folder) + PackageName(package, TPackageTarget::Linux);
    // The twin is added to the files already kept, so it is kept as long as they are.
    std::vector<std::string> kept = FTemporary.Files();
    kept.push_back(twin);
    FTemporary.Keep(kept);
    const std::optional<int32_t> code = CallCompiler(source, twin);
    if (!code) return std::string();
    if (*code == 0) return twin;
    // A failed twin compile shows the failure text followed by the compile status.
    FView.ShowStatus(failed + CompileStatus(*code));
    return std::string();
}

void TPackageProduction::StartTestRun(const std::vector<std::string>& argv, const char* note) {
    // The package comes last; Wine would start even without it and show nothing.
    if (!FileExists(argv.back())) return Fail(QT_TRANSLATE_NOOP("TPackageProduction", "パッケージを起動できませんでした。"));
    const TProcessStart start = Seams().StartProcess(argv, "");
    if (!start.Started()) return Fail(QT_TRANSLATE_NOOP("TPackageProduction", "パッケージを起動できませんでした。"));
    // Compile has already killed any earlier run, so FTestProcess holds the one just started.
    FTestProcess = start.Pid;
    FReaper.start();
    if (note) FView.ShowStatus(QCoreApplication::translate(kContext, note));
}

void TPackageProduction::Kill() {
    FReaper.stop();
    // 0 marks no test process.
    if (FTestProcess == 0) return;
    Seams().KillProcess(FTestProcess);
    FTestProcess = 0;
}

void TPackageProduction::ReapTestRun() {
    const int pid = FTestProcess;
    // Still running, or no process at all: wait for the next tick.
    if (pid == 0 || Seams().IsProcessRunning(pid)) return;
    // Ended on its own: reaping it keeps the pid ours, so a later kill leaves it alone.
    Seams().KillProcess(pid);
    FReaper.stop();
}

}  // namespace qv
