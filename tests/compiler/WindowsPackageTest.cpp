// Packages built from a Windows runtime: the compiler writes the resource section, and readers
// that are not ours (wrestool, objdump) find exactly the package layout, the package icon as
// the author's icon file, the section last and the checksum right.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "compiler/TPackageCompiler.h"
#include "platform/os/FileIO.h"
#include "platform/res/TModuleResources.h"
#include "tests/support/PeTools.h"
#include "tests/support/TestCommand.h"
#include "tests/support/TestProject.h"

namespace qv::test {
namespace {

// The line wrestool shows for a resource.
std::string WrestoolLine(const ResEntry& e) {
    const auto id = [](const ResId& r) { return r.IsNumber() ? r.ToString() : "'" + r.ToString() + "'"; };
    return id(e.type) + " " + id(e.name) + " " + std::to_string(e.language) + " " + std::to_string(e.data.size());
}

class WindowsPackage : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string stub = PeStubPath("plain.exe");
        if (stub.empty()) GTEST_SKIP() << "the MinGW cross compiler was not installed at build time";
        runtime = ReadWholeFile(stub);
        project.WriteDefault();
    }

    int Compile(const Bytes& program, const std::string& output) {
        return TPackageCompiler(program.data(), program.size()).Compile(project.ProjectPath(), project.Path(output));
    }

    Bytes runtime;
    TestProject project;
};

TEST_F(WindowsPackage, HoldsTheLinuxPackagesResourcesInTheResourceSection) {
    ASSERT_EQ(Compile(runtime, "out.exe"), 0);
    const Bytes linuxRuntime = ReadWholeFile("/bin/true");
    ASSERT_EQ(Compile(linuxRuntime, "out.run"), 0);
    const std::vector<ResEntry> expected = TModuleResources::FromFile(project.Path("out.run")).Overlay();
    const TModuleResources built = TModuleResources::FromFile(project.Path("out.exe"));
    EXPECT_TRUE(built.Problems().empty());
    ASSERT_EQ(built.BuiltIn().size(), expected.size());
    for (const ResEntry& e : expected) {
        const ResEntry* found = built.Find(e.type, e.name, e.language);
        ASSERT_NE(found, nullptr) << WrestoolLine(e);
        EXPECT_EQ(found->data, e.data) << WrestoolLine(e);
    }
    if (!HaveCommand("wrestool") || !HaveCommand("x86_64-w64-mingw32-objdump")) GTEST_SKIP() << "no wrestool or objdump";
    // wrestool lists the directory in its order: named before numbered, each sorted.
    std::vector<ResEntry> sorted = built.BuiltIn();
    std::vector<std::string> lines;
    for (const ResEntry& e : sorted) lines.push_back(WrestoolLine(e));
    std::vector<std::string> expectedLines;
    for (const ResEntry& e : expected) expectedLines.push_back(WrestoolLine(e));
    const std::vector<std::string> listed = WrestoolList(project.Path("out.exe"));
    EXPECT_EQ(listed, lines);
    std::sort(expectedLines.begin(), expectedLines.end());
    std::vector<std::string> listedSorted = listed;
    std::sort(listedSorted.begin(), listedSorted.end());
    EXPECT_EQ(listedSorted, expectedLines);
    const Bytes file = ReadWholeFile(project.Path("out.exe"));
    EXPECT_EQ(ObjdumpChecksum(project.Path("out.exe")), ComputedChecksum(file));
    ASSERT_FALSE(ObjdumpSections(project.Path("out.exe")).empty());
    EXPECT_EQ(ObjdumpSections(project.Path("out.exe")).back(), ".rsrc");
}

TEST_F(WindowsPackage, ThePackageIconComesBackAsTheAuthorsIconFile) {
    if (!HaveCommand("wrestool")) GTEST_SKIP() << "wrestool is not installed (scripts/setup installs it)";
    ASSERT_EQ(Compile(runtime, "out.exe"), 0);
    const TCommandOutcome icon = RunCommandLine("wrestool -x -t14 -n MAINICON " + ShellQuoted(project.Path("out.exe")));
    ASSERT_EQ(icon.Status, 0);
    // wrestool writes the icon file and then as many bytes again as the group resource holds
    // (6 + 14 per image); it does the same for a program linked by the MinGW tools.
    const Bytes file = TestProject::Fixture("main3.ico");
    const size_t groupSize = 6 + 14 * 3;
    ASSERT_EQ(icon.Output.size(), file.size() + groupSize);
    EXPECT_EQ(Bytes(icon.Output.begin(), icon.Output.begin() + file.size()), file);
}

TEST_F(WindowsPackage, ADamagedRuntimeFailsAndLeavesTheOutputAlone) {
    project.WriteText("out.exe", "keep me");
    Bytes damaged = runtime;
    damaged.resize(0x200);  // headers without their sections
    EXPECT_EQ(Compile(damaged, "out.exe"), 255);
    EXPECT_EQ(ReadWholeFile(project.Path("out.exe")), (Bytes{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    for (const auto& entry : std::filesystem::directory_iterator(project.Folder()))
        EXPECT_EQ(entry.path().filename().string().rfind(".qvpkg", 0), std::string::npos) << "left behind: " << entry.path();
}

}  // namespace
}  // namespace qv::test
