#include "compiler/cli/TQuorcompCommand.h"

#include <iostream>
#include <string>

#include "common/PathEdit.h"
#include "common/TProgramOptions.h"
#include "compiler/QuorcompExports.h"
#include "format/CompilerTexts.h"
#include "format/TCompileResult.h"
#include "format/TPackageLayout.h"
#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"
#include "platform/res/ResId.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TModuleResources.h"
#include "platform/text/CodePage.h"

namespace qv {

const char* const TQuorcompCommand::KNoWindowsRuntimeText =
    "このコンパイラには Windows 用のランタイムが組み込まれていません (Windows パッケージを作れません)";

bool TQuorcompCommand::LibraryHasRuntimeFor(const std::string& outputPath) {
    // The library sits beside the command (its run path is the command's folder).
    try {
        const TModuleResources library = TModuleResources::FromFile(GetProgramDir() + "libquorcomp.so");
        return library.FindView(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::RuntimeFor(outputPath))) != nullptr;
    } catch (const std::exception&) {
        return true;  // a library that cannot be read says nothing about the runtimes
    }
}

int TQuorcompCommand::Run(int argc, char** argv) { return Run(argc, argv, std::cout, std::cerr); }

int TQuorcompCommand::Run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // The version is the library's: the command only hands the project to it.
    const TProgramOptions options("quorcomp",
                                  "usage: quorcomp PROJECT.ipp [OUTPUT]\n"
                                  "       quorcomp --compress PROJECT.ipp OUTPUT\n"
                                  "       quorcomp --help | --version\n",
                                  "Builds the icon package of a project, by default beside the project as\n"
                                  "PROJECT.run; an OUTPUT ending in .exe gives a Windows package.\n"
                                  "--compress builds it and then stores its resources compressed.\n"
                                  "The exit status is the build's result code (0 when it was built).",
                                  FormatCompilerVersion(GetVersion()));
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--compress") {
        if (argc != 4) return options.UsageError("--compress takes a project and an output", err);
        return Build(argv[2], argv[3], true, out, err);
    }
    const int answered = options.Answer(argc, argv, out, err);
    if (answered != TProgramOptions::KGoOn) return answered;
    if (argc < 2 || argc > 3 || first.empty())
        return options.UsageError(argc < 2 ? "no project given" : "wrong arguments", err);
    return Build(first, argc == 3 ? argv[2] : "", false, out, err);
}

int TQuorcompCommand::Build(const std::string& projectArg, const std::string& outputArg, bool compress,
                            std::ostream& out, std::ostream& err) {
    // The library wants the project's folder in its path; a user names it from where they are.
    const std::string project = ExpandFileName(projectArg);
    const std::string output = outputArg.empty() ? ChangeFileExt(project, ".run") : outputArg;
    int32_t code = CompilePackage(project.c_str(), output.c_str(), 0);
    if (code == 0 && compress) {
        // Where the build put it: an output whose folder does not exist is inside the project's.
        const std::string built = DirectoryExists(ExtractFilePath(output)) ? output : ExtractFilePath(project) + output;
        code = CompressPackage(built.c_str(), built.c_str(), 0);
    }
    // Status texts are the builder's own; the terminal gets them in the system code page.
    (code == 0 ? out : err) << UnicodeToAnsi(Utf8ToUnicode(CompileResultText(code))) << '\n';
    if (code == crFailed && !LibraryHasRuntimeFor(output))
        err << UnicodeToAnsi(Utf8ToUnicode(KNoWindowsRuntimeText)) << '\n';
    return code;
}

}  // namespace qv
