#include "builder/TPackageProduction.h"

#include <QAction>
#include <QScopeGuard>
#include <QStatusBar>

#include "builder/TProjectSaver.h"
#include "builder/TfrmBuilderMain.h"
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

constexpr int kReapIntervalMs = 500;

// Puts the project path and output folder back when it goes out of scope.
class TProjectPlaceGuard {
public:
    TProjectPlaceGuard(std::string& path, std::string& outputDir)
        : FPath(path), FOutputDir(outputDir), FSavedPath(path), FSavedOutputDir(outputDir) {}
    ~TProjectPlaceGuard() {
        FPath = FSavedPath;
        FOutputDir = FSavedOutputDir;
    }
    TProjectPlaceGuard(const TProjectPlaceGuard&) = delete;
    TProjectPlaceGuard& operator=(const TProjectPlaceGuard&) = delete;

private:
    std::string& FPath;
    std::string& FOutputDir;
    std::string FSavedPath;
    std::string FSavedOutputDir;
};

}  // namespace

TPackageProduction::TPackageProduction(TfrmBuilderMain& window) : QObject(&window), FWindow(window) {
    // A test run the user closed is reaped here, so that no zombie waits for the next build.
    FReaper.setInterval(kReapIntervalMs);
    connect(&FReaper, &QTimer::timeout, this, &TPackageProduction::ReapTestRun);
}

std::string TPackageProduction::PackageName(const std::string& path) {
    return ChangeFileExt(ExtractFileName(path), kPackageExt);
}

std::vector<std::string> TPackageProduction::CompressorArguments(const std::string& compressor,
                                                                 const std::string& package, bool dontCompressIcons) {
    std::vector<std::string> argv{compressor, "-9"};
    if (dontCompressIcons) argv.push_back("--compress-icons=0");
    argv.push_back(package);
    return argv;
}

bool TPackageProduction::ProjectFolderExists() const {
    const std::string folder = ExtractFilePath(FWindow.FProjectPath);
    return !folder.empty() && DirectoryExists(folder);
}

std::string TPackageProduction::PackagePath() const {
    if (!FWindow.FOutputDir.empty()) return AppendBackslash(FWindow.FOutputDir) + PackageName(FWindow.FProjectPath);
    return ChangeFileExt(FWindow.FProjectPath, kPackageExt);
}

std::string TPackageProduction::WithDesktopRule(const std::string& package) const {
    if (!FWindow.FOutputDir.empty() || ProjectFolderExists()) return package;
    const std::string desktop = GetDesktopDirectory();
    return desktop.empty() ? package : AppendBackslash(desktop) + ExtractFileName(package);
}

std::string TPackageProduction::OutputPath(const std::string& source) const {
    if (!FWindow.FOutputDir.empty()) return AppendBackslash(FWindow.FOutputDir) + PackageName(source);
    const bool folderExists = ProjectFolderExists();
    const std::string desktop = folderExists ? std::string() : GetDesktopDirectory();
    if (!desktop.empty()) return AppendBackslash(desktop) + PackageName(source);
    if (folderExists) return ChangeFileExt(FWindow.FProjectPath, kPackageExt);
    return ChangeFileExt(source, kPackageExt);
}

std::string TPackageProduction::BuildSource(std::vector<std::string>& temporaryFiles) {
    if (!FWindow.FModified && ProjectFolderExists()) return FWindow.FProjectPath;
    // The copy goes into a folder of the user's own: in the shared temporary folder another
    // user could have put links under its fixed names.
    const std::string temp = FTemporary.Folder();
    if (temp.empty()) return std::string();
    const std::string source = AppendBackslash(ExpandLongFileName(temp)) + ExtractFileName(FWindow.FProjectPath);
    TProjectSaver saver(FWindow);
    const auto collect = qScopeGuard([&] { temporaryFiles = saver.UsedFiles(); });
    saver.Save(source, true);
    return source;
}

void TPackageProduction::Fail(const char* status) {
    Seams().Beep();
    FWindow.SetStatusText(QString::fromUtf8(status));
}

void TPackageProduction::ShowLibraryError() {
    Seams().MessageDlg(QString::fromUtf8("ライブラリの読み込みに失敗しました。"), mtError, mbOK, QString::fromUtf8("エラー"));
}

std::string TPackageProduction::Compile() {
    Kill();
    // What this build put into the private folder stays until the next build or the end.
    std::vector<std::string> temporaryFiles;
    const auto keep = qScopeGuard([&] { FTemporary.Keep(temporaryFiles); });
    const std::string source = BuildSource(temporaryFiles);
    if (source.empty() || !FileExists(source)) {
        Fail("プロジェクトが保存されていません。");
        return std::string();
    }
    const std::string output = OutputPath(source);
    temporaryFiles.push_back(output);
    CompileFrom(source, output);
    return output;
}

std::string TPackageProduction::BuiltPackage(const std::string& built) const {
    return built.empty() ? WithDesktopRule(PackagePath()) : built;
}

void TPackageProduction::CompileFrom(const std::string& source, const std::string& output) {
    TCompilerLibrary library;
    if (!library.Load(FWindow.ProgramDir())) return ShowLibraryError();
    if (!library.HasCompilePackage()) {
        ShowLibraryError();
        library.Unload();
        return;
    }
    FWindow.SetStatusText(QString::fromUtf8("コンパイル中です..."));
    FWindow.stbMain->repaint();
    const int32_t code = library.CompilePackage(source, output);
    FWindow.SetStatusText(QString::fromStdString(CompileResultText(code)));
    FWindow.ShowBuiltPackage(code == 0 ? output : std::string());
    library.Unload();
}

void TPackageProduction::Compress() {
    const std::string compressor = FWindow.ProgramDir() + kCompressorPath;
    if (!FileExists(compressor)) return Fail("UPXが見つかりません。");
    const std::string package = BuiltPackage(Compile());
    if (!FileExists(package)) return Fail("パッケージが作成されていません。");
    CompressBuilt(compressor, package);
}

void TPackageProduction::CompressBuilt(const std::string& compressor, const std::string& package) {
    // A compressor that cannot keep the resources appended to the file would leave a package
    // that starts without them; such a result is taken back.
    const TPackageBackup backup(package);
    if (!backup.Held()) return Fail("圧縮できませんでした。");
    FWindow.SetStatusText(QString::fromUtf8("圧縮中です..."));
    const bool dontIcons = FWindow.Action("actCompressOptDontIcon")->isChecked();
    ++FCompressing;
    const TProcessRun run = Seams().RunProcessAndWait(CompressorArguments(compressor, package, dontIcons), "");
    --FCompressing;
    const auto ended = qScopeGuard([this] {
        if (FCompressing == 0) emit CompressingEnded();
    });
    if (!run.Start.Started()) {
        FWindow.SetStatusText(QStringLiteral("Exec Error %1").arg(run.Start.Error));
    } else if (run.ExitCode == 0 && TPackageBackup::ReadsAsPackage(package)) {
        FWindow.SetStatusText(QString::fromUtf8("圧縮完了。"));
    } else {
        Fail(backup.Restore() ? "圧縮できなかったため元に戻しました。" : "圧縮できず、元にも戻せませんでした。");
    }
}

std::string TPackageProduction::CompressAsFileName() const { return PackageName(FWindow.FProjectPath); }

void TPackageProduction::CompressAs(const std::string& chosen) {
    TProjectPlaceGuard guard(FWindow.FProjectPath, FWindow.FOutputDir);
    FWindow.FOutputDir = ExtractFilePath(chosen);
    FWindow.FProjectPath = ChangeFileExt(ExtractFileName(chosen), ".ipp");
    Compress();
}

void TPackageProduction::Run() {
    const std::string package = BuiltPackage(Compile());
    const TProcessStart start = Seams().StartProcess({package}, "");
    if (!start.Started()) return Fail("パッケージを起動できませんでした。");
    FWindow.FTestProcess = start.Pid;
    FReaper.start();
}

void TPackageProduction::Kill() {
    FReaper.stop();
    if (FWindow.FTestProcess == 0) return;
    Seams().KillProcess(FWindow.FTestProcess);
    FWindow.FTestProcess = 0;
}

void TPackageProduction::ReapTestRun() {
    const int pid = FWindow.FTestProcess;
    if (pid == 0 || Seams().IsProcessRunning(pid)) return;
    // Ended on its own: reaping it keeps the pid ours, so a later kill leaves it alone.
    Seams().KillProcess(pid);
    FReaper.stop();
}

}  // namespace qv
