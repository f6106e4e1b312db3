// Packages started as their own processes under the offscreen platform, asked to report what
// their window shows: the program start's title rules, and errors that end up in the report
// instead of waiting for a click.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/os/ChildProcess.h"
#include "platform/os/FileIO.h"
#include "runtime/TDragFolderMark.h"

#include "tests/support/DamagedPackageCases.h"
#include "tests/support/TestCommand.h"
#include "ViewerTestSupport.h"

namespace qv::test {
namespace {

using ViewerProcessTest = ViewerTest;

TCommandOutcome RunReporting(const std::string& package) {
    return RunCommandLine("QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QUORVEX_REPORT_SHOWN=1 " + ShellQuoted(package));
}

TEST_F(ViewerProcessTest, WithoutAPackageNameTheTitleComesFromTheFileName) {
    FProject.WriteInfo({"packname=", "iconcount=0"});
    const std::string package = FProject.Path("MyIcons.Pack.run");
    std::filesystem::rename(Build(), package);
    const TCommandOutcome o = RunReporting(package);
    EXPECT_EQ(o.Status, 0);
    EXPECT_NE(o.Output.find("\ntitle: Quorvex\napplication_title: Myicons\n"), std::string::npos) << o.Output;
    EXPECT_EQ(o.Output.find("error:"), std::string::npos) << o.Output;
}

TEST_F(ViewerProcessTest, ErrorBoxesOfADamagedPackageGoIntoTheReport) {
    const std::string package = Build();
    EditPackage(package, [](TResources& r) { RemoveResource(r, RT_RCDATA, "ICONPACKINFO"); });
    const TCommandOutcome o = RunReporting(package);
    EXPECT_EQ(o.Status, 0);
    EXPECT_NE(o.Output.find("error: Resource \"ICONPACKINFO\" (type 10) not found\n"), std::string::npos) << o.Output;
    EXPECT_NE(o.Output.find("error: Resource \"LANG-1_README\" (type 10) not found\n"), std::string::npos) << o.Output;
    EXPECT_NE(o.Output.find("icons: 0\n"), std::string::npos) << o.Output;
}

// Unattended copy: past the agree step, through the copy-to dialog into a folder it makes, every
// file what the container writes for the package's icon, the folder opened afterwards.
TEST_F(ViewerProcessTest, CopyToFolderOfTheEnvironmentCopiesEveryIconThroughTheDialog) {
    std::vector<std::string> info = TestProject::InfoLinesForIcons({"a.ico", "b.ico", "c.ico"});
    info.push_back("agreebutton=True");
    FProject.WriteInfo(info);
    const std::string package = Build();
    const std::string dest = FProject.Path("out/icons/");
    const TCommandOutcome o = RunCommandLine("QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QUORVEX_REPORT_SHOWN=1 QUORVEX_COPY_TO=" +
                                             ShellQuoted(dest) + " " + ShellQuoted(package));
    EXPECT_EQ(o.Status, 0);
    EXPECT_NE(o.Output.find("agree_step: yes\n"), std::string::npos) << o.Output;
    EXPECT_NE(o.Output.find("\nquestion: "), std::string::npos) << o.Output;  // the folder is made on Yes
    EXPECT_NE(o.Output.find("\nopened: " + dest), std::string::npos) << o.Output;
    Create(package);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadWholeFile(dest + char('a' + i) + ".ico"), PackageIconFile(i)) << i;
}

// An error box raised by the unattended copy comes after the showing's report: it is reported
// with the copy's lines, and the folder is not opened.
TEST_F(ViewerProcessTest, AnErrorOfTheCopyIsInTheReport) {
    FProject.WriteInfo(TestProject::InfoLinesForIcons({"a.ico", "b.ico", "c.ico"}));
    const std::string package = Build();
    const std::string dest = FProject.Path("dest/");
    ForceDirectories(dest + "b.ico");
    const TCommandOutcome o = RunCommandLine("QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QUORVEX_REPORT_SHOWN=1 QUORVEX_COPY_TO=" +
                                             ShellQuoted(dest) + " " + ShellQuoted(package));
    EXPECT_EQ(o.Status, 0);
    const size_t start = o.Output.find("\ncopy_start: ");
    const size_t error = o.Output.find("\nerror: Cannot create file \"" + dest + "b.ico\". File exists\n");
    ASSERT_NE(error, std::string::npos) << o.Output;
    EXPECT_LT(start, error) << o.Output;
    EXPECT_EQ(o.Output.find("opened:"), std::string::npos) << o.Output;
    EXPECT_TRUE(FileExists(dest + "a.ico"));
}

// The running program reads its own file in place: damage there gives the same reports as when
// the file is read into memory, and never a crash or a read past the file.
TEST_F(ViewerProcessTest, ADamagedOwnFileIsReportedInPlace) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        std::vector<std::string> reported;
    } cases[] = {
        {"overlay cut short",
         [](const std::string& p) {
             const Bytes file = ReadWholeFile(p);
             WriteWholeFile(p, Bytes(file.begin(), file.end() - 100));
         },
         {"error: Resource \"ICONPACKINFO\" (type 10) not found\n", "icons: 0\n"}},
        {"record running past the stream",
         [](const std::string& p) {
             Bytes file = ReadWholeFile(p);
             uint64_t length = 0;
             for (int i = 7; i >= 0; --i) length = length << 8 | file[file.size() - 8 + size_t(i)];
             const size_t first = file.size() - 16 - size_t(length) + 32;  // after the empty record
             for (size_t i = first; i < first + 4; ++i) file[i] = 0xF0;
             WriteWholeFile(p, file);
         },
         {"error: Resource \"ICONPACKINFO\" (type 10) not found\n", "icons: 0\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string package = Build();
        c.damage(package);
        const TCommandOutcome o = RunReporting(package);
        EXPECT_EQ(o.Status, 0);
        for (const std::string& part : c.reported) EXPECT_NE(o.Output.find(part), std::string::npos) << o.Output;
    }
}

// The damaged packages the Windows viewer meets under Wine too: each reported as it should be.
TEST_F(ViewerProcessTest, DamagedResourcesAreReported) {
    FProject.WriteInfo(TestProject::InfoLinesForIcons({"a.ico", "b.ico", "c.ico"}));
    const std::string built = Build();
    const Bytes file = ReadWholeFile(built);
    for (const TDamagedPackageCase& c : DamagedPackageCases()) {
        SCOPED_TRACE(c.What);
        WriteWholeFile(built, file);
        EditPackage(built, c.Damage);
        const TCommandOutcome o = RunReporting(built);
        EXPECT_EQ(o.Status, 0);
        for (const std::string& part : c.Reported) EXPECT_NE(o.Output.find(part), std::string::npos) << part << "\n" << o.Output;
    }
}

// The signals that ask a program to end (a logout sends SIGHUP) end a package as closing its
// window does; and every start removes the drag folders that ended runs left behind.
TEST_F(ViewerProcessTest, EndingSignalsEndThePackageNormally) {
    using namespace std::chrono;
    const std::string package = Build();
    const std::string temp = FProject.Path("tmp");
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        // Left behind by a run that has ended: its removal tells that the package has started.
        const std::string left = temp + "/Demo123";
        ForceDirectories(left);
        WriteWholeFile(left + "/" + TDragFolderMark::kFileName, AnsiText("quorvex-drag 999999999 1\n"));
        const TProcessStart started =
            StartChildProcess({"/usr/bin/env", "QT_QPA_PLATFORM=offscreen", "TMPDIR=" + temp, package}, "");
        ASSERT_TRUE(started.Started());
        const auto deadline = steady_clock::now() + seconds(30);
        while (DirectoryExists(left) && steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(20));
        EXPECT_FALSE(DirectoryExists(left));
        ::kill(started.Pid, signal);
        while (IsChildProcessRunning(started.Pid) && steady_clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(20));
        if (IsChildProcessRunning(started.Pid)) {
            KillChildProcess(started.Pid);
            FAIL() << "the package did not end";
        }
        EXPECT_EQ(WaitChildProcess(started.Pid), 0);
    }
}

}  // namespace
}  // namespace qv::test
