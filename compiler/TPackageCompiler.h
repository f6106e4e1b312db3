#pragma once
// Turns a saved project (the project file and its companions) into a package: a copy of the
// embedded runtime with the project's texts, images and icons added as resources.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "format/TCompileResult.h"
#include "platform/io/Bytes.h"

namespace qv {

class TResourceWriter;
class TQVIcon;
struct TProjectFileNames;

class TPackageCompiler {
public:
    // runtime: the executable every package starts as (this library's "ICONPACKBINARY"); it
    // must stay alive while the compiler is used.
    TPackageCompiler(const uint8_t* runtime, size_t size);
    ~TPackageCompiler();

    // Never throws: every failure becomes one result code.
    int32_t Compile(const std::string& projectPath, const std::string& outputPath);

private:
    struct TInputs;

    int32_t CompileChecked(const std::string& projectPath, const std::string& outputArgument);
    static int32_t ReadInputs(const std::string& projectPath, TInputs& in);
    static void LoadIcon(const TInputs& in, size_t index, TQVIcon& icon);
    static void CheckIcons(const TInputs& in);
    static void ReadLanguages(const TProjectFileNames& names, const std::string& langName, TInputs& in);
    int32_t WritePackage(TInputs& in) const;
    static void AddResources(TResourceWriter& writer, TInputs& in);

    const uint8_t* FRuntime;
    size_t FRuntimeSize;
};

}  // namespace qv
