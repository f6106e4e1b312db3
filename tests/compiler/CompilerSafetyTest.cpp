// What a build refuses to do: read anything but regular files, read files outside the project
// folder, write through a link, or leave a damaged output behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "compiler/QuorcompExports.h"
#include "platform/os/FileIO.h"
#include "tests/support/TestProject.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

const Bytes kPrevious{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'};

// The build in a child process, so that an input that blocks shows as a timeout instead of
// hanging the test. -1 when the build did not end within the time.
int CompileWithin(const std::string& project, const std::string& output, std::chrono::milliseconds limit) {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(CompilePackage(project.c_str(), output.c_str(), 0));
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// No temporary file of a build is left beside the output.
std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name.rfind(".qv", 0) == 0) found.push_back(name);
    }
    return found;
}

TEST(CompilerSafetyTest, InputsThatAreNoRegularFilesFailAtOnceWithTheirCode) {
    enum TKind { kFifo, kDevice, kFolder };
    struct Case {
        const char* input;
        int fifo, device, folder;  // the code for each kind put in the input's place
    };
    // A folder is no file: where the design tests for a file it is missing; elsewhere it cannot
    // be read.
    const Case cases[] = {
        {"demo.ipp", 255, 255, 1},
        {"demo_versioninfo.bin", 255, 255, 16},
        {"demo_bannerimage.png", 255, 255, 32},
        {"demo_iconpackinfo.txt", 255, 255, 2},
        {"mainicon.ico", 255, 255, 4},
        {"icon/a.ico", 255, 255, 255},
        {"demo_iconpacklang.txt", 255, 255, 255},
        {"demo_lang1_sys.txt", 255, 255, 255},
        {"demo_lang0_readme.txt", 255, 255, 255},
    };
    for (const Case& c : cases) {
        for (const TKind kind : {kFifo, kDevice, kFolder}) {
            SCOPED_TRACE(testing::Message()
                         << c.input << " as " << (kind == kFifo ? "FIFO" : kind == kDevice ? "/dev/zero" : "folder"));
            TestProject p;
            p.WriteDefault();
            p.WriteFile("out.run", kPrevious);
            const std::string path = p.Path(c.input);
            fs::remove(path);
            if (kind == kFifo) {
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            }
            if (kind == kDevice) fs::create_symlink("/dev/zero", path);
            if (kind == kFolder) fs::create_directory(path);
            const int expected = kind == kFifo ? c.fifo : kind == kDevice ? c.device : c.folder;
            EXPECT_EQ(CompileWithin(p.ProjectPath(), p.Path("out.run"), std::chrono::seconds(1)), expected);
            EXPECT_EQ(ReadWholeFile(p.Path("out.run")), kPrevious);
        }
    }
}

TEST(CompilerSafetyTest, NamesThatLeaveTheProjectFolderFailTheBuild) {
    struct Case {
        const char* key;    // in the project file, or "iconname0" in the info file
        std::string value;  // "<self>" stands for the project folder's own name
    };
    // Every name reaches an existing file, so only the rule stops the build.
    const Case cases[] = {
        {"versioninfo", "../../../../../../../../etc/passwd"},
        {"versioninfo", "..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd"},
        {"versioninfo", "/etc/passwd"},
        {"versioninfo", "../<self>/demo_versioninfo.bin"},
        {"bannerimage", "../<self>/demo_bannerimage.png"},
        {"iconpackinfo", "sub/../../<self>/demo_iconpackinfo.txt"},
        {"iconpacklang", "../<self>/demo_iconpacklang.txt"},
        {"mainicon", "..\\<self>\\mainicon.ico"},
        {"iconsrcdir", "../<self>/icon/"},
        {"iconname0", "../<self>/icon/a.ico"},
        {"iconname0", "/etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "=" << c.value);
        TestProject p;
        p.WriteDefault();
        p.WriteFile("out.run", kPrevious);
        std::string value = c.value;
        const std::string self = fs::path(p.Folder()).parent_path().filename();
        if (const size_t at = value.find("<self>"); at != std::string::npos) value.replace(at, 6, self);
        if (std::string(c.key) == "iconname0") {
            std::vector<std::string> info = TestProject::DefaultInfoLines();
            for (std::string& line : info)
                if (line.rfind("iconname0=", 0) == 0) line = "iconname0=" + value;
            p.WriteInfo(info);
        } else {
            std::vector<std::string> lines = TestProject::DefaultProjectLines();
            for (std::string& line : lines)
                if (line.rfind(std::string(c.key) + "=", 0) == 0) line = std::string(c.key) + "=" + value;
            p.WriteProjectFile(lines);
        }
        EXPECT_EQ(CompilePackage(p.ProjectPath().c_str(), p.Path("out.run").c_str(), 0), 255);
        EXPECT_EQ(ReadWholeFile(p.Path("out.run")), kPrevious);
    }
}

TEST(CompilerSafetyTest, NamesThatStayInsideBuildWithDotsAndBackslashes) {
    TestProject p;
    p.WriteDefault();
    p.WriteProjectFile({"[package]", "iconpackinfo=./demo_iconpackinfo.txt", "iconpacklang=icon\\..\\demo_iconpacklang.txt",
                        "iconsrcdir=.\\icon\\", "mainicon=icon/../mainicon.ico", "versioninfo=demo_versioninfo.bin",
                        "bannerimage=icon//../demo_bannerimage.png"});
    EXPECT_EQ(CompilePackage(p.ProjectPath().c_str(), p.Path("out.run").c_str(), 0), 0);
}

// An icon folder outside the project is never read; its icons are looked for beside the project.
TEST(CompilerSafetyTest, AnIconFolderOutsideTheProjectFallsBackToTheProjectFolder) {
    TestProject p;
    p.WriteDefault();
    std::vector<std::string> lines = TestProject::DefaultProjectLines();
    for (std::string& line : lines)
        if (line.rfind("iconsrcdir=", 0) == 0) line = "iconsrcdir=" + p.Path("icon/");
    p.WriteProjectFile(lines);
    EXPECT_EQ(CompilePackage(p.ProjectPath().c_str(), p.Path("out.run").c_str(), 0), 255);
    for (const auto& entry : fs::directory_iterator(p.Path("icon")))
        fs::copy_file(entry.path(), p.Path(entry.path().filename()));
    EXPECT_EQ(CompilePackage(p.ProjectPath().c_str(), p.Path("out.run").c_str(), 0), 0);
}

TEST(CompilerSafetyTest, AnUnreadableBannerFailsBeforeTheOutputIsTouched) {
    TestProject p;
    p.WriteDefault();
    p.WriteFile("out.run", kPrevious);
    // Larger than any input may be (a sparse file, so it costs no disk): unreadable to anyone.
    fs::resize_file(p.Path("demo_bannerimage.png"), kMaxReadBytes + 1);
    EXPECT_EQ(CompilePackage(p.ProjectPath().c_str(), p.Path("out.run").c_str(), 0), 255);
    EXPECT_EQ(ReadWholeFile(p.Path("out.run")), kPrevious);
}

TEST(CompilerSafetyTest, AnOutputLinkIsReplacedAndItsTargetLeftAlone) {
    TestProject p;
    p.WriteDefault();
    p.WriteFile("target.bin", kPrevious);
    fs::create_symlink(p.Path("target.bin"), p.Path("link.run"));
    fs::create_symlink(p.Path("nowhere.bin"), p.Path("dangling.run"));
    for (const char* output : {"link.run", "dangling.run"}) {
        SCOPED_TRACE(output);
        ASSERT_EQ(CompilePackage(p.ProjectPath().c_str(), p.Path(output).c_str(), 0), 0);
        EXPECT_FALSE(fs::is_symlink(p.Path(output)));
        EXPECT_GT(fs::file_size(p.Path(output)), kPrevious.size());
    }
    EXPECT_EQ(ReadWholeFile(p.Path("target.bin")), kPrevious);
    EXPECT_FALSE(fs::exists(p.Path("nowhere.bin")));
    EXPECT_EQ(Leftovers(p.Folder()), std::vector<std::string>());
}

TEST(CompilerSafetyTest, AnOutputThatCannotBeReplacedFailsAndStays) {
    TestProject p;
    p.WriteDefault();
    fs::create_directory(p.Path("folder.run"));
    p.WriteFile("folder.run/inside", kPrevious);
    EXPECT_EQ(CompilePackage(p.ProjectPath().c_str(), p.Path("folder.run").c_str(), 0), 255);
    EXPECT_EQ(ReadWholeFile(p.Path("folder.run/inside")), kPrevious);
    EXPECT_EQ(Leftovers(p.Folder()), std::vector<std::string>());
}

// An icon file of count 1 x 1 one-bit images.
Bytes ManyImageIcon(uint16_t count) {
    const size_t block = 40 + 8 + 4 + 4;
    Bytes file(6 + 16 * size_t(count) + block * count, 0);
    file[2] = 1, file[4] = uint8_t(count), file[5] = uint8_t(count >> 8);
    for (size_t i = 0; i < count; ++i) {
        uint8_t* entry = file.data() + 6 + 16 * i;
        const size_t offset = 6 + 16 * size_t(count) + block * i;
        entry[0] = entry[1] = 1, entry[4] = 1, entry[6] = 1, entry[8] = uint8_t(block);
        for (int b = 0; b < 4; ++b) entry[12 + b] = uint8_t(offset >> (8 * b));
        file[offset] = 40, file[offset + 4] = 1, file[offset + 8] = 2, file[offset + 12] = 1, file[offset + 14] = 1;
    }
    return file;
}

TEST(CompilerSafetyTest, AnIconThatFailsWhileThePackageIsWrittenLeavesThePreviousPackage) {
    // Icons are read as they are written: the last one fails after all the others went out.
    TestProject p;
    p.WriteManyIcons(50, TestProject::Fixture("five.ico"));
    p.WriteText("icon/i49.ico", "no icon");
    p.WriteFile("out.run", kPrevious);
    EXPECT_EQ(CompilePackage(p.ProjectPath().c_str(), p.Path("out.run").c_str(), 0), 255);
    EXPECT_EQ(ReadWholeFile(p.Path("out.run")), kPrevious);
    EXPECT_EQ(Leftovers(p.Folder()), std::vector<std::string>());
}

TEST(CompilerSafetyTest, AResourceFailureLeavesThePreviousPackage) {
    // More icon images than a group can number: the failure comes while resources are added.
    TestProject p;
    p.WriteManyIcons(1, ManyImageIcon(60000));
    p.WriteInfo(TestProject::InfoLinesForIcons({"i0.ico", "i0.ico"}));
    p.WriteFile("out.run", kPrevious);
    EXPECT_EQ(CompilePackage(p.ProjectPath().c_str(), p.Path("out.run").c_str(), 0), 255);
    EXPECT_EQ(ReadWholeFile(p.Path("out.run")), kPrevious);
    EXPECT_EQ(Leftovers(p.Folder()), std::vector<std::string>());
}

}  // namespace
}  // namespace qv::test
