/*
 * Each call looks up its export by name when it is made, so a library that lacks one function
 * still serves the others.
 */
#include "format/TCompilerLibrary.h"

#include "platform/os/FileIO.h"

namespace qv {

bool TCompilerLibrary::Load(const std::string& programDir) {
    const std::string beside = programDir + kFileName;
    // The program folder is used only when the file is there. Otherwise the bare file name is
    // handed to the loader.
    if (!programDir.empty() && FileExists(beside)) return FLibrary.Load(beside);
    return FLibrary.Load(kFileName);
}

int32_t TCompilerLibrary::CompilePackage(const std::string& projectPath, const std::string& outputPath) const {
    auto compile = reinterpret_cast<TCompilePackageFunc*>(FLibrary.Symbol(kCompilePackageName));
    // -1 is no TCompileResult code, so a caller can tell a missing export from a build's result.
    return compile ? compile(projectPath.c_str(), outputPath.c_str(), 0) : -1;
}

int32_t TCompilerLibrary::CompressPackage(const std::string& packagePath, const std::string& outputPath,
                                          bool keepIcons) const {
    auto compress = reinterpret_cast<TCompressPackageFunc*>(FLibrary.Symbol(kCompressPackageName));
    return compress ? compress(packagePath.c_str(), outputPath.c_str(), keepIcons ? kCompressKeepIcons : 0) : -1;
}

uint16_t TCompilerLibrary::GetVersion() const {
    auto version = reinterpret_cast<TGetVersionFunc*>(FLibrary.Symbol(kGetVersionName));
    // 0 means no version.
    return version ? version() : 0;
}

}  // namespace qv
