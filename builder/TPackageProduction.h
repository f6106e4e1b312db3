#pragma once
// The builder's production commands: build the package through the compiler library, build and
// compress it with the external compressor, build it under a chosen name, start it as a test run
// and end that run. They work on the project document and report through the window's view,
// which also tells the kind of package (Windows or Linux) to build.
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "builder/core/TPackageTarget.h"
#include "builder/core/TTemporaryBuildFiles.h"

namespace qv {

class TBuilderProject;
class TProductionView;

class TPackageProduction : public QObject {
    Q_OBJECT
public:
    // The compiler's status text of a result code in the display language.
    static QString CompileStatus(int32_t code);

    static constexpr const char* kCompressorPath = "upx/upx";  // inside the program folder
    // A Windows package's test run goes through Wine: "wine" along $PATH, else Debian's loader.
    static constexpr const char* kWine = "wine";
    static constexpr const char* kWineLoader = "/usr/lib/wine/wine64";
    // Without Wine, the Linux twin of the package is built into this folder of the private
    // temporary folder, under the package's name.
    static constexpr const char* kTwinFolder = "linux";

    // programDir: where the compiler library and the compressor are, ending in a delimiter.
    TPackageProduction(TBuilderProject& project, TProductionView& view, std::string programDir, QObject* parent);

    // Returns where the package was to be written; "" when the build ended before choosing it.
    std::string Compile();
    void Compress();
    // The file name the compress-as dialog starts with: the package name of the project.
    std::string CompressAsFileName() const;
    // Builds and compresses as the chosen path, as if the project were named after it and
    // had its folder as the output folder; the project itself keeps its path and output folder.
    void CompressAs(const std::string& chosen);
    void Run();
    void Kill();
    // The pid of the test run; 0 for none.
    int TestProcess() const { return FTestProcess; }

    // The compressor's arguments (argv[0] is the compressor) for a package.
    static std::vector<std::string> CompressorArguments(const std::string& compressor, const std::string& package,
                                                        bool dontCompressIcons);
    // "a/b.ipp" -> "b.exe" or "b.run": the file name part with the target's extension.
    static std::string PackageName(const std::string& path, TPackageTarget target);

    // True while the window waits for the compressor (also when waits are nested).
    bool Compressing() const { return FCompressing > 0; }

signals:
    // The last compressor wait of a nesting ended.
    void CompressingEnded();

private:
    // The project path, output folder and kind of package a build works from.
    struct TPlace {
        std::string ProjectPath;
        std::string OutputDir;
        TPackageTarget Target;
    };
    // What a build did: the file the compiler read and where the package was to go ("" when the
    // build ended before choosing them), and whether the compiler reported success.
    struct TBuild {
        std::string Source;
        std::string Output;
        bool Succeeded = false;
    };

    TPlace ProjectPlace() const;
    TBuild Compile(const TPlace& place);
    void Compress(const TPlace& place);
    static bool ProjectFolderExists(const TPlace& place);
    // Where the package of the project is: in the output folder, else beside the project.
    static std::string PackagePath(const TPlace& place);
    // A never-saved project without an output folder has its package on the desktop.
    static std::string WithDesktopRule(const TPlace& place, const std::string& package);
    static std::string OutputPath(const TPlace& place, const std::string& source);
    // The file the compiler reads: the project itself or its temporary save; "" when none.
    // temporaryFiles: the files the temporary save wrote, as far as it got.
    std::string BuildSource(const TPlace& place, std::vector<std::string>& temporaryFiles);
    // The package a command uses after its build: where the build wrote it, else where the
    // project's package normally is.
    static std::string BuiltPackage(const TPlace& place, const std::string& built);
    // Builds and shows the outcome in the status bar and the package field; true on success.
    bool CompileFrom(const std::string& source, const std::string& output);
    // The compiler's result code; nothing when the library could not be used (the user was told).
    std::optional<int32_t> CallCompiler(const std::string& source, const std::string& output);
    // Builds the Linux package of the same source into the private temporary folder, named after
    // package; "" when it could not be built (the status says why).
    std::string BuildLinuxTwin(const std::string& source, const std::string& package);
    // Starts the test run; note (UTF-8, or nullptr) goes to the status bar when it started.
    void StartTestRun(const std::vector<std::string>& argv, const char* note);
    // Runs the compressor over the package; a package it leaves unreadable is put back.
    void CompressBuilt(const std::string& compressor, const std::string& package);
    void Fail(const char* status);
    void ShowLibraryError();
    void ReapTestRun();

    TBuilderProject& FProject;
    TProductionView& FView;
    std::string FProgramDir;
    int FTestProcess = 0;
    QTimer FReaper;
    int FCompressing = 0;
    TTemporaryBuildFiles FTemporary;
};

}  // namespace qv
