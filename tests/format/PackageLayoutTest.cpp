// Which runtime a package starts from: the output path's extension alone decides.
#include <gtest/gtest.h>

#include <string>

#include "format/TPackageLayout.h"

namespace qv {
namespace {

// Only the final extension counts, in any case: ".exe.run", ".exe2", a bare "exe", a folder named
// "p.exe" and the empty path all keep the native runtime.
TEST(PackageLayout, OnlyAnExeExtensionInAnyCaseChoosesTheWindowsRuntime) {
    const struct {
        const char* path;
        const char* runtime;
    } cases[] = {
        {"/p/icons.exe", TPackageLayout::kRuntimeWin64}, {"/p/icons.EXE", TPackageLayout::kRuntimeWin64},
        {"icons.ExE", TPackageLayout::kRuntimeWin64},    {"/p/icons.run", TPackageLayout::kRuntime},
        {"/p/icons.exe.run", TPackageLayout::kRuntime},  {"/p/icons", TPackageLayout::kRuntime},
        {"/p/exe", TPackageLayout::kRuntime},            {"/p.exe/icons", TPackageLayout::kRuntime},
        {"/p/icons.exe2", TPackageLayout::kRuntime},     {"", TPackageLayout::kRuntime},
    };
    // EXPECT_STREQ compares the text, not the pointers to the runtime names.
    for (const auto& c : cases) EXPECT_STREQ(TPackageLayout::RuntimeFor(c.path), c.runtime) << c.path;
}

}  // namespace
}  // namespace qv
