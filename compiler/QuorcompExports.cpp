// The library's exported symbols; everything else is hidden.
#include <cstdint>
#include <new>

#include "compiler/QuorcompExports.h"
#include "compiler/TPackageCompiler.h"
#include "compiler/TPackageCompressor.h"
#include "platform/Errors.h"
#include "format/TPackageLayout.h"
#include "platform/res/ResId.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TModuleResources.h"

extern "C" QV_EXPORT int32_t CompilePackage(const char* projectPath, const char* outputPath, int32_t /*reserved*/) {
    try {
        if (projectPath == nullptr || outputPath == nullptr) return qv::crFailed;
        // Read in place: the runtime is written out from the library's own bytes, never copied. A
        // library built without the Windows runtime refuses ".exe" outputs.
        const qv::TResView* runtime = qv::TModuleResources::Self().FindView(
            qv::ResId::Number(qv::RT_RCDATA), qv::ResId::Name(qv::TPackageLayout::RuntimeFor(outputPath)));
        if (runtime == nullptr) return qv::crFailed;
        qv::TPackageCompiler compiler(runtime->data, runtime->size);
        return compiler.Compile(projectPath, outputPath);
    } catch (...) {
        return qv::crFailed;  // nothing escapes the library
    }
}

extern "C" QV_EXPORT uint16_t GetVersion() { return 1002; }

extern "C" QV_EXPORT int32_t CompressPackage(const char* packagePath, const char* outputPath, int32_t flags) {
    try {
        if (packagePath == nullptr || outputPath == nullptr) return qv::crFailed;
        qv::TPackageCompressor::Compress(packagePath, outputPath, (flags & qv::kCompressKeepIcons) != 0);
        return qv::crSuccess;
    } catch (const qv::EFCreateError&) {
        return qv::crCannotUpdate;
    } catch (...) {
        return qv::crFailed;
    }
}
