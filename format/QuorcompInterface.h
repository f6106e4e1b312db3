#pragma once
// The functions of libquorcomp.so, bound by name at run time: their names and types, declared
// once for the library that exports them and the programs that load it.
#include <cstdint>

extern "C" {
// Builds the project at projectPath (system code page) into the package at outputPath.
// Returns one result code (TCompileResult); never throws.
typedef int32_t TCompilePackageFunc(const char* projectPath, const char* outputPath, int32_t reserved);
// Compresses the package at packagePath into outputPath (the same path compresses in place).
// flags: kCompressKeepIcons leaves icon resources uncompressed. Returns crSuccess, crCannotUpdate
// when the output cannot be written, or crFailed for a file that is no package; never throws.
typedef int32_t TCompressPackageFunc(const char* packagePath, const char* outputPath, int32_t flags);
// The library's version, one decimal digit per component: 1002 is 1.0.0.2.
typedef uint16_t TGetVersionFunc();
}

namespace qv {

constexpr const char* kCompilePackageName = "CompilePackage";
constexpr const char* kGetVersionName = "GetVersion";
constexpr const char* kCompressPackageName = "CompressPackage";
constexpr int32_t kCompressKeepIcons = 1;

}  // namespace qv
