#pragma once
// The two functions of libquorcomp.so, bound by name at run time: their names and types, declared
// once for the library that exports them and the programs that load it.
#include <cstdint>

extern "C" {
// Builds the project at projectPath (system code page) into the package at outputPath.
// Returns one result code (TCompileResult); never throws.
typedef int32_t TCompilePackageFunc(const char* projectPath, const char* outputPath, int32_t reserved);
// The library's version, one decimal digit per component: 1002 is 1.0.0.2.
typedef uint16_t TGetVersionFunc();
}

namespace qv {

constexpr const char* kCompilePackageName = "CompilePackage";
constexpr const char* kGetVersionName = "GetVersion";

}  // namespace qv
