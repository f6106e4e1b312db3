// The Windows runtime as the cross build leaves it for the packages: small, stripped, linked so
// that it needs nothing on the recipient's machine but the system's own DLLs, and with its
// resource section last so that a package's resources replace it in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "tests/support/PeTools.h"

namespace qv::test {
namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// DLLs every Windows installation has. The C and C++ runtimes of the compiler (libstdc++,
// libgcc, libwinpthread) are not among them: they must be linked in.
bool IsSystemDll(const std::string& name) {
    static const std::set<std::string> kSystem = {
        "KERNEL32.DLL", "USER32.DLL",  "GDI32.DLL",   "COMCTL32.DLL", "COMDLG32.DLL", "SHELL32.DLL", "OLE32.DLL",
        "OLEAUT32.DLL", "SHLWAPI.DLL", "ADVAPI32.DLL", "UXTHEME.DLL", "GDIPLUS.DLL",  "MSVCRT.DLL",  "VERSION.DLL",
        "UCRTBASE.DLL"};
    const std::string upper = Upper(name);
    return kSystem.count(upper) > 0 || upper.rfind("API-MS-WIN-CRT-", 0) == 0;
}

TEST(WindowsRuntime, IsSmallImportsOnlySystemDllsAndEndsWithItsResourceSection) {
    const std::string runtime = QV_WINDOWS_RUNTIME_FILE;
    if (runtime.empty()) GTEST_SKIP() << "built without the Windows runtime (no MinGW cross compiler)";
    EXPECT_LE(std::filesystem::file_size(runtime), 1536u * 1024u);
    if (!HaveCommand("x86_64-w64-mingw32-objdump")) GTEST_SKIP() << "no x86_64-w64-mingw32-objdump";

    const std::vector<std::string> dlls = ObjdumpImportedDlls(runtime);
    EXPECT_NE(std::find_if(dlls.begin(), dlls.end(), [](const std::string& d) { return Upper(d) == "KERNEL32.DLL"; }),
              dlls.end());
    for (const std::string& dll : dlls) EXPECT_TRUE(IsSystemDll(dll)) << dll << " is not a system DLL";

    const std::vector<std::string> sections = ObjdumpSections(runtime);
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.back(), ".rsrc");
    for (const std::string& section : sections) EXPECT_NE(section.rfind(".debug", 0), 0u) << "not stripped: " << section;
}

}  // namespace
}  // namespace qv::test
