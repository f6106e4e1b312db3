// The quorcomp command as a user runs it: arguments, printed status and exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TestCommand.h"
#include "tests/support/TestProject.h"
#include "platform/os/FileIO.h"

namespace qv::test {
namespace {

using Outcome = TCommandOutcome;

// Standard output and standard error together.
Outcome RunQuorcomp(const std::string& arguments) {
    return RunCommandLine("LC_ALL=C.UTF-8 " + ShellQuoted(std::string(QV_BIN_DIR) + "/quorcomp") + " " + arguments +
                          " 2>&1");
}

TEST(QuorcompCommandTest, UsageErrorsExitWith2) {
    for (const char* args : {"", "a b c", "--bogus", "--compress a.ipp"}) {
        const Outcome o = RunQuorcomp(args);
        EXPECT_EQ(o.Status, 2) << args;
        EXPECT_NE(o.Output.find("usage: quorcomp"), std::string::npos) << args;
    }
}

TEST(QuorcompCommandTest, VersionIsTheLibrarysVersion) {
    const Outcome o = RunQuorcomp("--version");
    EXPECT_EQ(o.Status, 0);
    EXPECT_EQ(o.Output, "1.0.0.2\n");
}

TEST(QuorcompCommandTest, BuildsNextToTheProjectByDefaultAndReportsTheStatusText) {
    TestProject project;
    project.WriteDefault();
    const Outcome ok = RunQuorcomp("'" + project.ProjectPath() + "'");
    EXPECT_EQ(ok.Status, 0);
    EXPECT_EQ(ok.Output, "コンパイル完了。\n");
    EXPECT_TRUE(FileExists(project.Path("demo.run")));

    project.Remove("mainicon.ico");
    const Outcome missing = RunQuorcomp("'" + project.ProjectPath() + "' other.run");
    EXPECT_EQ(missing.Status, 4);
    EXPECT_EQ(missing.Output, "メインアイコンが見つかりません\n");
}

// --compress: the package as built, then compressed (its overlay ends in the compressed trailer);
// a build that fails is reported as it is and nothing is compressed.
TEST(QuorcompCommandTest, CompressBuildsAndThenCompressesThePackage) {
    TestProject project;
    project.WriteDefault();
    const Outcome ok = RunQuorcomp("--compress " + ShellQuoted(project.ProjectPath()) + " small.run");
    EXPECT_EQ(ok.Status, 0) << ok.Output;
    EXPECT_EQ(ok.Output, "コンパイル完了。\n");
    const Bytes file = ReadWholeFile(project.Path("small.run"));
    EXPECT_EQ(std::string(file.end() - 16, file.end() - 8), "QVZRES01");

    project.Remove("mainicon.ico");
    const Outcome missing = RunQuorcomp("--compress " + ShellQuoted(project.ProjectPath()) + " other.run");
    EXPECT_EQ(missing.Status, 4);
    EXPECT_EQ(missing.Output, "メインアイコンが見つかりません\n");
    EXPECT_FALSE(FileExists(project.Path("other.run")));
}

TEST(QuorcompCommandTest, AMissingProjectExitsWithItsCode) {
    const Outcome o = RunQuorcomp("/nonexistent-qv/p.ipp");
    EXPECT_EQ(o.Status, 1);
    EXPECT_EQ(o.Output, "プロジェクトファイルが見つかりません\n");
}

TEST(QuorcompCommandTest, ABareProjectNameIsFoundInTheWorkingFolder) {
    TestProject project;
    project.WriteDefault();
    const Outcome o = RunCommandLine("cd " + ShellQuoted(project.Folder()) + " && LC_ALL=C.UTF-8 " +
                                     ShellQuoted(std::string(QV_BIN_DIR) + "/quorcomp") + " demo.ipp 2>&1");
    EXPECT_EQ(o.Status, 0) << o.Output;
    EXPECT_TRUE(FileExists(project.Path("demo.run")));
}

// A disk that fills up while the package is written: the file size limit makes every write
// beyond it fail (its signal ignored, as a full disk gives no signal either). The build fails and
// the package built before stays byte for byte, with no temporary file left beside it.
TEST(QuorcompCommandTest, AFullDiskFailsTheBuildAndKeepsThePreviousPackage) {
    TestProject project;
    project.WriteDefault();
    ASSERT_EQ(RunQuorcomp(ShellQuoted(project.ProjectPath()) + " out.run").Status, 0);
    const Bytes previous = ReadWholeFile(project.Path("out.run"));
    project.WriteUnicodeList("demo_lang0_readme.txt", u"A newer read-me.\r\n");
    // Too small for the runtime, then room for all but the last bytes of the new package.
    for (const size_t limit : {size_t(4096), previous.size() - 1}) {
        SCOPED_TRACE(limit);
        const Outcome o = RunCommandLine("trap '' XFSZ; ulimit -f " + std::to_string(limit / 512) + " && " +
                                         ShellQuoted(std::string(QV_BIN_DIR) + "/quorcomp") + " " +
                                         ShellQuoted(project.ProjectPath()) + " out.run 2>&1");
        EXPECT_EQ(o.Status, 255) << o.Output;
        EXPECT_EQ(ReadWholeFile(project.Path("out.run")), previous);
        for (const auto& entry : std::filesystem::directory_iterator(project.Folder()))
            EXPECT_NE(entry.path().filename().string().rfind(".qv", 0), 0u) << entry.path();
    }
}

}  // namespace
}  // namespace qv::test
