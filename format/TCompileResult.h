#pragma once
// The result codes of a build, as CompilePackage returns them: powers of two, never combined.
#include <cstdint>

namespace qv {

enum TCompileResult : int32_t {
    crSuccess = 0,
    crNoProject = 1,
    crNoPackageInfo = 2,
    crNoMainIcon = 4,
    crCannotUpdate = 8,
    crNoVersionInfo = 16,
    crNoBanner = 32,
    crFailed = 255,
};

}  // namespace qv
