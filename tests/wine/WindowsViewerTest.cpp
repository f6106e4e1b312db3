// The Windows viewer against the Linux viewer: the example project's package built for Linux,
// its resources linked into the Windows viewer, both run in report mode (the Windows one under
// Wine). They must report the same window, copy the same icon files byte for byte, and survive
// the same damaged packages with the same reports.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/e2e/XvfbDisplay.h"
#include "common/TVersionBlock.h"
#include "platform/io/TLeReader.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/FileIO.h"
#include "runtime/TDragFolderMark.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TResStreamWriter.h"
#include "platform/res/TResourceCheckIndex.h"
#include "platform/text/CodePage.h"
#include "tests/support/DamagedPackageCases.h"
#include "tests/support/PlantedLinks.h"
#include "tests/support/TestCommand.h"
#include "tests/wine/WinePrefix.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using TResources = std::vector<ResEntry>;

class WindowsViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (TWinePrefix::FindWine().empty()) return;
        FDisplay = new TXvfbDisplay();
        FPrefix = new TWinePrefix(FDisplay->Running() ? FDisplay->Name() : std::string());
    }
    static void TearDownTestSuite() {
        delete FPrefix;
        delete FDisplay;
        FPrefix = nullptr;
        FDisplay = nullptr;
    }

    void SetUp() override {
        if (!FPrefix) GTEST_SKIP() << "wine64 is not installed";
        if (!FPrefix->Ready()) GTEST_SKIP() << FPrefix->Problem();
        char pattern[] = "/tmp/qv-wine-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        FWork = std::string(pattern) + "/";
        fs::copy(std::string(QV_SOURCE_DIR) + "/examples/sample", FWork + "sample", fs::copy_options::recursive);
        const TCommandOutcome built = RunCommandLine(std::string(QV_BIN_DIR) + "/quorcomp " +
                                                     ShellQuoted(FWork + "sample/sample.ipp") + " " +
                                                     ShellQuoted(FWork + "linux.run") + " 2>&1");
        ASSERT_EQ(built.Status, 0) << built.Output;
        const Bytes file = ReadWholeFile(FWork + "linux.run");
        const TOverlay::TInfo overlay = TOverlay::Read(file.data(), file.size());
        ASSERT_EQ(overlay.state, TOverlay::EState::Found);
        FLinuxRuntime.assign(file.begin(), file.begin() + std::ptrdiff_t(overlay.prefixSize));
        FCheckedResources = overlay.entries;
        // The cases below edit the resources as a package's maker might: without checks.
        FResources = overlay.entries;
        FResources.erase(std::remove_if(FResources.begin(), FResources.end(),
                                        [](const ResEntry& e) { return e.name == ResId::Name(TResourceCheckIndex::kName); }),
                         FResources.end());
    }

    void TearDown() override {
        if (!FWork.empty()) fs::remove_all(FWork);
    }

    // The two packages of the same resources: name.run (Linux) and name.exe (Windows); false
    // when the resources cannot be linked.
    bool MakePackages(const std::string& name, const TResources& resources) {
        const Bytes stream = TResStreamWriter::Write(resources);
        Bytes linux = FLinuxRuntime;
        linux.insert(linux.end(), stream.begin(), stream.end());
        const Bytes trailer = TOverlay::Trailer(stream.size());
        linux.insert(linux.end(), trailer.begin(), trailer.end());
        WriteWholeFile(FWork + name + ".run", linux);
        SetFileMode(FWork + name + ".run", 0755);
        WriteWholeFile(FWork + name + ".res", stream);
        const TCommandOutcome linked = RunCommandLine("sh " + ShellQuoted(QV_WIN64_LINK_PACKAGE) + " " +
                                                      ShellQuoted(FWork + name + ".exe") + " " +
                                                      ShellQuoted(FWork + name + ".res") + " 2>&1");
        EXPECT_EQ(linked.Status, 0) << linked.Output;
        return linked.Status == 0;
    }

    std::string LinuxReport(const std::string& name, const std::string& copyTo = {}, const std::string& env = {}) const {
        std::string line = "QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QUORVEX_REPORT_SHOWN=1 " + env + " ";
        if (!copyTo.empty()) line += "QUORVEX_COPY_TO=" + ShellQuoted(copyTo) + " ";
        const TCommandOutcome o = RunCommandLine(line + "timeout 60 " + ShellQuoted(FWork + name + ".run") + " 2>/dev/null");
        EXPECT_EQ(o.Status, 0) << o.Output;
        return o.Output;
    }

    std::string WindowsReport(const std::string& name, const std::string& copyTo = {},
                              std::map<std::string, std::string> env = {}) const {
        env["QUORVEX_REPORT_SHOWN"] = "1";
        if (!copyTo.empty()) env["QUORVEX_COPY_TO"] = TWinePrefix::WindowsPath(copyTo);
        const TCommandOutcome o = FPrefix->Run(FWork + name + ".exe", env);
        EXPECT_EQ(o.Status, 0) << o.Output;
        // Only 64-bit programs run here, and a program that does not run can end with 0 too:
        // the report itself shows that the viewer ran.
        EXPECT_NE(o.Output.find("shown_us: "), std::string::npos) << o.Output;
        return o.Output;
    }

    // The report's lines of what the window shows (the moment and the copy's lines left out).
    static std::vector<std::string> Shown(const std::string& report) {
        std::vector<std::string> lines;
        std::istringstream in(report);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("shown_us:", 0) == 0 || line.rfind("cut_texts:", 0) == 0) continue;
            if (line.rfind("copy_start:", 0) == 0) break;
            lines.push_back(line);
        }
        return lines;
    }

    // The copy's questions and errors (the folder's spelling differs between the systems, so the
    // lines that name it are left out).
    static std::vector<std::string> CopyQuestions(const std::string& report) {
        std::vector<std::string> lines;
        std::istringstream in(report);
        bool copying = false;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("copy_start:", 0) == 0) copying = true;
            else if (copying && line.rfind("opened:", 0) != 0) lines.push_back(line);
        }
        return lines;
    }

    // The sample's resources with lines of its package information replaced (whole "key=value"
    // lines, found by their text).
    TResources WithInfo(const std::map<std::string, std::string>& lines) const {
        TResources resources = FResources;
        for (ResEntry& e : resources) {
            if (e.name != ResId::Name(std::string("ICONPACKINFO"))) continue;
            std::string info(e.data.begin(), e.data.end());
            for (const auto& [from, to] : lines) info.replace(info.find(from), from.size(), to);
            e.data.assign(info.begin(), info.end());
        }
        return resources;
    }

    // The values of the report's lines of that name.
    static std::vector<std::string> Values(const std::string& report, const std::string& name) {
        std::vector<std::string> values;
        std::istringstream in(report);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(name + ": ", 0) == 0) values.push_back(line.substr(name.size() + 2));
        return values;
    }

    static std::vector<std::string> FileNames(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A Windows process kept running until StopLiveProcess; it tells its process identity, the
    // temporary folder and the desktop folder as the platform layer finds them.
    struct TLiveProcess {
        int Pid;
        std::vector<std::string> Told;
    };
    TLiveProcess StartLiveProcess() const {
        const std::string told = FWork + "live.txt";
        const TProcessStart started = StartChildProcess(
            {"/bin/sh", "-c",
             FPrefix->CommandLine(QV_LIVE_PROCESS_EXE, {}, 60,
                                  {TWinePrefix::WindowsPath(told), TWinePrefix::WindowsPath(FWork + "stop")}) +
                 " >/dev/null 2>&1"},
            "");
        EXPECT_TRUE(started.Started());
        TLiveProcess live{started.Pid, {}};
        for (int i = 0; i < 600 && !fs::exists(told) && IsChildProcessRunning(live.Pid); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!fs::exists(told)) return live;
        const Bytes text = ReadWholeFile(told);
        std::istringstream in(std::string(text.begin(), text.end()));
        for (std::string line; std::getline(in, line);) live.Told.push_back(line);
        return live;
    }
    int StopLiveProcess(const TLiveProcess& live) const {
        WriteWholeFile(FWork + "stop", Bytes{});
        return live.Pid > 0 ? WaitChildProcess(live.Pid) : -1;
    }

    static inline TXvfbDisplay* FDisplay = nullptr;
    static inline TWinePrefix* FPrefix = nullptr;
    std::string FWork;
    Bytes FLinuxRuntime;
    TResources FResources;
    TResources FCheckedResources;  // as built, the check index included
};

TEST_F(WindowsViewerTest, ShowsTheSampleAndCopiesEveryIconAsTheLinuxViewerDoes) {
    ASSERT_TRUE(MakePackages("sample", FResources));
    const std::string windows = WindowsReport("sample", FWork + "win/icons/");
    const std::string linux = LinuxReport("sample", FWork + "linux/icons/");
    EXPECT_EQ(Shown(windows), Shown(linux)) << windows << "\n" << linux;
    for (const char* line : {"\ntitle: Sample Icons\n", "\nlanguages: 2\n", "\nicons: 3\n", "\nagree_step: yes\n"})
        EXPECT_NE(windows.find(line), std::string::npos) << line << windows;
    EXPECT_NE(windows.find("\nopened: " + TWinePrefix::WindowsPath(FWork + "win/icons/")), std::string::npos) << windows;
    // The copy-to dialog opens on the package's folder and the package's name.
    EXPECT_NE(windows.find("\ncopy_start: " + TWinePrefix::WindowsPath(FWork) + "Sample Icons/\n"), std::string::npos)
        << windows;
    const std::vector<std::string> names = FileNames(FWork + "linux/icons/");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(FileNames(FWork + "win/icons/"), names);
    for (const std::string& name : names)
        EXPECT_EQ(ReadWholeFile(FWork + "win/icons/" + name), ReadWholeFile(FWork + "linux/icons/" + name)) << name;

    // Again into the same folders: one overwrite question per icon, in the language's words.
    const std::vector<std::string> questions = CopyQuestions(WindowsReport("sample", FWork + "win/icons/"));
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions, CopyQuestions(LinuxReport("sample", FWork + "linux/icons/")));
}

// The options of a Windows package print what the Linux package of the same resources prints,
// on the standard output Wine hands over (no console is there to attach to), with the same exit
// statuses, under the same code page (the help is Japanese only where it can be shown); the
// program's name is its own.
TEST_F(WindowsViewerTest, OptionsAnswerAsTheLinuxPackageDoes) {
    ASSERT_TRUE(MakePackages("sample", FCheckedResources));
    const bool japanese = RunCommandLine("locale -a | grep -qi '^ja_JP.utf-\\?8$'").Status == 0;
    std::map<std::string, std::string> env;
    if (japanese) env = {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "ja_JP.UTF-8"}};
    const std::vector<std::vector<std::string>> cases = {
        {"--list"}, {"--readme"}, {"--readme", "1"}, {"--readme", "7"}, {"--help"}, {"--check"}, {"--bogus"}, {"--agree"}};
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const TCommandOutcome windows = FPrefix->Run(FWork + "sample.exe", env, 60, args);
        std::string line = std::string("env -u DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 QUORVANE_CODEPAGE=") +
                           (japanese ? "CP932" : "CP1252") + " timeout 60 " + ShellQuoted(FWork + "sample.run");
        for (const std::string& arg : args) line += " " + ShellQuoted(arg);
        const TCommandOutcome linux = RunCommandLine(line + " 2>/dev/null");
        EXPECT_EQ(windows.Status, linux.Status);
        std::string output = windows.Output;
        for (size_t at; (at = output.find("sample.exe")) != std::string::npos;) output.replace(at, 10, "sample.run");
        EXPECT_EQ(output, linux.Output);
    }
    EXPECT_NE(FPrefix->Run(FWork + "sample.exe", {}, 60, {"--list"}).Output.find("star.ico\t16x16x32 bitmap"),
              std::string::npos);
}

// --extract writes what the copy-to dialog writes; existing files are kept unless --overwrite;
// the agree step holds everything back until --agree.
TEST_F(WindowsViewerTest, ExtractWritesWhatTheDialogWritesAndKeepsWhatIsThere) {
    ASSERT_TRUE(MakePackages("sample", FCheckedResources));
    WindowsReport("sample", FWork + "dialog/");
    const std::vector<std::string> names = FileNames(FWork + "dialog/");
    ASSERT_EQ(names.size(), 3u);
    const std::string dest = TWinePrefix::WindowsPath(FWork + "out\\deep");
    TCommandOutcome o = FPrefix->Run(FWork + "sample.exe", {}, 60, {"--extract", dest});
    EXPECT_EQ(o.Status, 2) << o.Output;
    EXPECT_FALSE(fs::exists(FWork + "out"));
    o = FPrefix->Run(FWork + "sample.exe", {}, 60, {"--extract", dest, "--agree"});
    EXPECT_EQ(o.Status, 0) << o.Output;
    for (const std::string& name : names)
        EXPECT_EQ(ReadWholeFile(FWork + "out/deep/" + name), ReadWholeFile(FWork + "dialog/" + name)) << name;
    WriteWholeFile(FWork + "out/deep/star.ico", Bytes{1, 2, 3});
    o = FPrefix->Run(FWork + "sample.exe", {}, 60, {"--agree", "--extract", dest, "star.ico"});
    EXPECT_EQ(o.Status, 0) << o.Output;
    EXPECT_NE(o.Output.find("kept: "), std::string::npos) << o.Output;
    EXPECT_EQ(ReadWholeFile(FWork + "out/deep/star.ico"), (Bytes{1, 2, 3}));
    o = FPrefix->Run(FWork + "sample.exe", {}, 60, {"--agree", "--overwrite", "--extract", dest, "star.ico"});
    EXPECT_EQ(o.Status, 0) << o.Output;
    EXPECT_EQ(ReadWholeFile(FWork + "out/deep/star.ico"), ReadWholeFile(FWork + "dialog/star.ico"));
    o = FPrefix->Run(FWork + "sample.exe", {}, 60, {"--agree", "--extract", dest, "nothere.ico"});
    EXPECT_EQ(o.Status, 2) << o.Output;
}

// A damaged image in a Windows package: --check names it and ends with 1; the window lists the
// icon (its image is read when drawn or written), and a copy of every icon names it and stops
// there, the icon before it written.
TEST_F(WindowsViewerTest, ADamagedIconIsNamedByCheckAndNeverWritten) {
    TResources resources = FCheckedResources;
    ResEntry* group = nullptr;
    for (ResEntry& e : resources)
        if (e.type == ResId::Number(14) && e.name == ResId::Name("_ICONPACK1")) group = &e;
    ASSERT_NE(group, nullptr);
    const ResId image = ResId::Number(uint16_t(group->data[18] | group->data[19] << 8));
    for (ResEntry& e : resources)
        if (e.type == ResId::Number(3) && e.name == image) e.data[e.data.size() / 2] ^= 0x10;
    ASSERT_TRUE(MakePackages("damaged", resources));
    const TCommandOutcome check = FPrefix->Run(FWork + "damaged.exe", {}, 60, {"--check"});
    EXPECT_EQ(check.Status, 1) << check.Output;
    EXPECT_EQ(check.Output, "damaged: ICON " + image.ToString() +
                                ": damaged (its bytes do not match the checksum the package records for them)\n");
    const std::string windows = WindowsReport("damaged", FWork + "win/");
    EXPECT_NE(windows.find("\nerror: ICON " + image.ToString() + ": damaged"), std::string::npos) << windows;
    EXPECT_NE(windows.find("\nicons: 3\n"), std::string::npos) << windows;
    EXPECT_EQ(FileNames(FWork + "win/"), std::vector<std::string>{"star.ico"});
}

// The compiler's own Windows package: the example built as sample.exe.
TEST_F(WindowsViewerTest, TheCompiledWindowsPackageShowsAndCopiesAsTheLinuxOne) {
    const TCommandOutcome built = RunCommandLine(std::string(QV_BIN_DIR) + "/quorcomp " +
                                                 ShellQuoted(FWork + "sample/sample.ipp") + " " +
                                                 ShellQuoted(FWork + "sample.exe") + " 2>&1");
    ASSERT_EQ(built.Status, 0) << built.Output;
    const std::string windows = WindowsReport("sample", FWork + "win/");
    EXPECT_EQ(Shown(windows), Shown(LinuxReport("linux", FWork + "linux/"))) << windows;
    const std::vector<std::string> names = FileNames(FWork + "linux/");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(FileNames(FWork + "win/"), names);
    for (const std::string& name : names)
        EXPECT_EQ(ReadWholeFile(FWork + "win/" + name), ReadWholeFile(FWork + "linux/" + name)) << name;
}

// The version block is the package's version resource: what the system's version functions
// read from sample.exe (what Explorer shows in its properties) is the project's version file.
TEST_F(WindowsViewerTest, TheSystemReadsTheProjectsVersionInformationFromThePackage) {
    const TCommandOutcome built = RunCommandLine(std::string(QV_BIN_DIR) + "/quorcomp " +
                                                 ShellQuoted(FWork + "sample/sample.ipp") + " " +
                                                 ShellQuoted(FWork + "sample.exe") + " 2>&1");
    ASSERT_EQ(built.Status, 0) << built.Output;
    TVersionBlock block;
    ASSERT_TRUE(block.Parse(ReadWholeFile(FWork + "sample/sample_versioninfo.bin")));

    // The lines verinfo_wine.exe prints, from our own reading of the version file.
    std::vector<std::string> expected;
    Bytes value;
    ASSERT_TRUE(block.QueryValue("\\VarFileInfo\\Translation", value));
    ASSERT_GE(value.size(), 4u);
    for (size_t i = 0; i + 4 <= value.size(); i += 4) {
        char table[16];
        std::snprintf(table, sizeof table, "%04X%04X", TLeReader::LoadU16(&value[i]), TLeReader::LoadU16(&value[i + 2]));
        expected.push_back(std::string("translation: ") + table);
        for (const char* key : {"Comments", "CompanyName", "FileDescription", "FileVersion", "InternalName",
                                "LegalCopyright", "LegalTrademarks", "OriginalFilename", "PrivateBuild", "ProductName",
                                "ProductVersion", "SpecialBuild"}) {
            std::u16string text;
            if (block.QueryString(std::string("\\StringFileInfo\\") + table + "\\" + key, text))
                expected.push_back(std::string(table) + "/" + key + ": " + UnicodeToUtf8(text));
        }
    }
    ASSERT_TRUE(block.QueryValue("\\", value));
    ASSERT_GE(value.size(), 24u);
    const auto dotted = [&value](size_t at) {
        const auto part = [&value](size_t offset) { return std::to_string(TLeReader::LoadU16(&value[offset])); };
        return part(at + 2) + "." + part(at) + "." + part(at + 6) + "." + part(at + 4);
    };
    char signature[16];
    std::snprintf(signature, sizeof signature, "%08x", unsigned(TLeReader::LoadU32(&value[0])));
    expected.push_back(std::string("signature: ") + signature);
    expected.push_back("file_version: " + dotted(8));
    expected.push_back("product_version: " + dotted(16));

    const TCommandOutcome o = FPrefix->Run(QV_VERINFO_WINE, {}, 60, {TWinePrefix::WindowsPath(FWork + "sample.exe")});
    ASSERT_EQ(o.Status, 0) << o.Output;
    std::vector<std::string> seen;
    std::istringstream in(o.Output);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("size: ", 0) == 0)
            EXPECT_GE(std::stoul(line.substr(6)), value.size()) << line;
        else
            seen.push_back(line);
    }
    EXPECT_EQ(seen, expected) << o.Output;
    // The example's own values, as its author gave them.
    for (const char* line : {"041103A4/ProductName: Sample Icons", "041103A4/FileVersion: 1.0.0.0", "file_version: 1.0.0.0"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), line), seen.end()) << line;
}

// The viewer's own drag data, asked as a drop target asks: the files exist only once the target
// asks for them, are the container's bytes under the names the copy gives, and their temporary
// folders go when the program ends.
TEST_F(WindowsViewerTest, TheDragOutWritesTheIconsOnlyWhenTheDropTargetAsks) {
    ASSERT_TRUE(MakePackages("sample", FResources));
    fs::create_directories(FWork + "drop");
    const std::string report =
        WindowsReport("sample", {}, {{"QUORVEX_DROP_TO", TWinePrefix::WindowsPath(FWork + "drop")}});
    LinuxReport("sample", FWork + "linux/");
    const std::vector<std::string> offers = Values(report, "drag_offers");
    ASSERT_EQ(offers.size(), 1u) << report;
    EXPECT_NE(offers[0].find("CF_HDROP"), std::string::npos) << report;
    EXPECT_NE(offers[0].find("Shell IDList Array"), std::string::npos) << report;
    EXPECT_EQ(Values(report, "drag_folders"), std::vector<std::string>{"0"}) << report;
    EXPECT_EQ(Values(report, "drag_shell_items"), std::vector<std::string>{"3"}) << report;

    const std::vector<std::string> names = FileNames(FWork + "linux/");
    const std::vector<std::string> dragged = Values(report, "drag_file");
    ASSERT_EQ(dragged.size(), names.size()) << report;
    EXPECT_EQ(FileNames(FWork + "drop"), names);
    for (const std::string& name : names)
        EXPECT_EQ(ReadWholeFile(FWork + "drop/" + name), ReadWholeFile(FWork + "linux/" + name)) << name;
    for (const std::string& path : dragged) {
        const std::string linuxPath = TWinePrefix::LinuxPath(path);
        ASSERT_FALSE(linuxPath.empty()) << path;
        EXPECT_FALSE(fs::exists(fs::path(linuxPath).parent_path())) << path;
    }
}

// Links planted in the destination under the icons' names (Wine shows a link to a file as that
// file): answering Yes replaces each link by the icon, and nothing outside the folder changes.
TEST_F(WindowsViewerTest, PlantedLinksInTheDestinationAreReplacedNotFollowed) {
    ASSERT_TRUE(MakePackages("sample", FResources));
    const std::string dest = FWork + "dest/", outside = FWork + "outside/";
    fs::create_directories(dest);
    fs::create_directories(outside);
    WriteWholeFile(outside + "kept.ico", Bytes{'o', 'l', 'd'});
    for (const auto& [name, target] :
         PlantedLinkTargets({"heart.ico", "star.ico", "", "leaf.ico"}, outside, outside + "kept.ico", FWork + "missing/c"))
        fs::create_symlink(target, dest + name);
    const std::string report = WindowsReport("sample", dest);
    LinuxReport("sample", FWork + "linux/");
    EXPECT_EQ(FileNames(outside), std::vector<std::string>{"kept.ico"}) << report;
    EXPECT_EQ(ReadWholeFile(outside + "kept.ico"), (Bytes{'o', 'l', 'd'})) << report;
    EXPECT_FALSE(fs::is_symlink(dest + "star.ico")) << report;
    EXPECT_EQ(ReadWholeFile(dest + "star.ico"), ReadWholeFile(FWork + "linux/star.ico")) << report;
}

// Under a double-byte system code page (Wine takes it from the locale) the package's names are
// read as the Linux viewer reads them in that code page: "表" ends in the byte of a backslash.
TEST_F(WindowsViewerTest, ADoubleByteCodePageGivesTheNamesTheLinuxViewerGives) {
    if (RunCommandLine("locale -a | grep -qi '^ja_JP.utf-\\?8$'").Status != 0)
        GTEST_SKIP() << "no ja_JP.UTF-8 locale (scripts/setup makes it)";
    const std::string packName = "\x83\x41\x83\x43\x83\x52\x83\x93\x8f\x57";  // アイコン集
    const std::string star = "\x90\xaf.ico", table = "\x95\x5c.ico";            // 星.ico, 表.ico
    const TResources resources = WithInfo({{"packname=Sample Icons", "packname=" + packName},
                                           {"iconname0=star.ico", "iconname0=" + star},
                                           {"iconname1=heart.ico", "iconname1=" + table}});
    ASSERT_TRUE(MakePackages("cp932", resources));
    const std::string windows =
        WindowsReport("cp932", FWork + "win/", {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "ja_JP.UTF-8"}});
    const std::string linux = LinuxReport("cp932", FWork + "linux/", "QUORVANE_CODEPAGE=CP932");
    EXPECT_NE(windows.find("\ntitle: アイコン集\n"), std::string::npos) << windows;
    EXPECT_NE(windows.find("\nicon: 星.ico\nicon: 表.ico\nicon: leaf.ico\n"), std::string::npos) << windows;
    EXPECT_EQ(Shown(windows), Shown(linux)) << windows << "\n" << linux;
    const std::vector<std::string> names = FileNames(FWork + "linux/");
    EXPECT_EQ(names, (std::vector<std::string>{"leaf.ico", "星.ico", "表.ico"}));
    EXPECT_EQ(FileNames(FWork + "win/"), names);
    for (const std::string& name : names)
        EXPECT_EQ(ReadWholeFile(FWork + "win/" + name), ReadWholeFile(FWork + "linux/" + name)) << name;
}

// Long texts of a language: the strip's hint, the word before the button and the button's caption
// are shown whole (the window widens for them), and the language list opens wide enough for a
// long language name.
TEST_F(WindowsViewerTest, LongTextsAreShownWhole) {
    const auto utf16 = [](const std::u16string& text) {
        Bytes data{0xFF, 0xFE};
        for (const char16_t c : text) {
            data.push_back(uint8_t(c & 0xFF));
            data.push_back(uint8_t(c >> 8));
        }
        return data;
    };
    TResources resources = FResources;
    for (ResEntry& e : resources) {
        if (e.name == ResId::Name(std::string("ICONPACKLANG")))
            e.data = utf16(u"Nederlands, Vlaams en Afrikaans zoals het in de oude handboeken staat\r\nEnglish\r\n");
        if (e.name == ResId::Name(std::string("LANG0_SYS")))
            e.data = utf16(u"labeldragdrop=Sleep de pictogrammen die u wilt hebben naar het bureaublad of een map\r\n"
                           u"labeldragor=of gebruik anders deze knop\r\n"
                           u"buttoncopyto=Alle pictogrammen naar een map kopiëren...\r\n");
    }
    ASSERT_TRUE(MakePackages("long", resources));
    const std::string windows = WindowsReport("long");
    EXPECT_NE(windows.find("\nlanguage: Nederlands, Vlaams"), std::string::npos) << windows;
    EXPECT_EQ(Values(windows, "cut_texts"), std::vector<std::string>{"none"}) << windows;
    EXPECT_EQ(Shown(windows), Shown(LinuxReport("long"))) << windows;
}

// A package name that leads elsewhere names only one folder: the copy-to dialog's folder beside
// the package and the drag folder directly in the temporary folder.
TEST_F(WindowsViewerTest, PackageNamesThatLeadElsewhereNameOneFolderOnly) {
    const char* const names[] = {"../../x", "..\\..\\x", "C:x", "\\\\server\\share", "x:stream"};
    const TLiveProcess live = StartLiveProcess();
    StopLiveProcess(live);
    ASSERT_EQ(live.Told.size(), 3u);
    const fs::path temp = TWinePrefix::LinuxPath(live.Told[1]);
    fs::create_directories(FWork + "drop");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const TResources resources = WithInfo({{"packname=Sample Icons", std::string("packname=") + name}});
        if (!MakePackages("hostile", resources)) continue;
        const std::string report = WindowsReport("hostile", FWork + "dest/",
                                                 {{"QUORVEX_DROP_TO", TWinePrefix::WindowsPath(FWork + "drop")}});
        const std::vector<std::string> start = Values(report, "copy_start");
        ASSERT_EQ(start.size(), 1u) << report;
        const std::string programDir = TWinePrefix::WindowsPath(FWork);
        ASSERT_EQ(start[0].rfind(programDir, 0), 0u) << report;
        const std::string folder = start[0].substr(programDir.size());
        EXPECT_EQ(folder.find_first_of("\\:"), std::string::npos) << report;
        EXPECT_EQ(folder.find('/'), folder.size() - 1) << report;
        EXPECT_TRUE(folder != "../" && folder != "./") << report;
        const std::vector<std::string> dragged = Values(report, "drag_file");
        ASSERT_EQ(dragged.size(), 3u) << report;
        for (const std::string& path : dragged) {
            const fs::path file = TWinePrefix::LinuxPath(path);
            EXPECT_EQ(file.parent_path().parent_path(), temp) << path;
        }
        fs::remove_all(FWork + "dest");
        fs::remove_all(FWork + "drop");
        fs::create_directories(FWork + "drop");
    }
}

// A start removes the drag folders that killed runs left in the temporary folder, and keeps those
// of runs that still go on.
TEST_F(WindowsViewerTest, AStartRemovesTheDragFoldersOfEndedRunsOnly) {
    ASSERT_TRUE(MakePackages("sample", FResources));
    const TLiveProcess live = StartLiveProcess();
    const std::string identity = live.Told.size() > 0 ? live.Told[0] : std::string();
    const std::string tempFolder = live.Told.size() > 1 ? live.Told[1] : std::string();
    const std::string temp = TWinePrefix::LinuxPath(tempFolder);
    const auto folderMarked = [&](const std::string& name, const std::string& who) {
        const std::string folder = temp + "/" + name;
        fs::create_directories(folder);
        const std::string mark = "quorvex-drag " + who + "\n";
        WriteWholeFile(folder + "/star.ico", Bytes(4, 1));
        WriteWholeFile(folder + "/" + TDragFolderMark::kFileName, Bytes(mark.begin(), mark.end()));
        return folder;
    };
    const std::string ended = folderMarked("Ended Run", "999999 1");
    const std::string running = folderMarked("Running Run", identity);
    const std::string unmarked = temp + "/Not A Drag Folder";
    fs::create_directories(unmarked);
    const std::string report = WindowsReport("sample");
    EXPECT_EQ(StopLiveProcess(live), 0);
    ASSERT_FALSE(identity.empty());
    ASSERT_FALSE(temp.empty()) << tempFolder;
    EXPECT_FALSE(fs::exists(ended)) << report;
    EXPECT_TRUE(fs::exists(running + "/star.ico"));
    EXPECT_TRUE(fs::exists(unmarked));
    fs::remove_all(running);
    fs::remove_all(unmarked);
}

// The desktop folder is the shell's: the prefix's user desktop, which is there.
TEST_F(WindowsViewerTest, TheDesktopFolderIsTheShellsOwn) {
    const TLiveProcess live = StartLiveProcess();
    EXPECT_EQ(StopLiveProcess(live), 0);
    ASSERT_EQ(live.Told.size(), 3u);
    const std::string desktop = TWinePrefix::LinuxPath(live.Told[2]);
    EXPECT_EQ(fs::path(desktop).filename(), "Desktop") << live.Told[2];
    EXPECT_TRUE(fs::is_directory(desktop)) << live.Told[2];
}

// The Linux viewer's damaged packages (those the resource compiler links) with the same reports.
TEST_F(WindowsViewerTest, DamagedPackagesAreReportedAsTheLinuxViewerReportsThem) {
    for (const TDamagedPackageCase& c : DamagedPackageCases()) {
        if (!c.Linkable) continue;
        SCOPED_TRACE(c.What);
        TResources resources = FResources;
        c.Damage(resources);
        if (!MakePackages("damaged", resources)) continue;
        const std::string windows = WindowsReport("damaged");
        EXPECT_EQ(Shown(windows), Shown(LinuxReport("damaged"))) << windows;
        for (const std::string& part : c.Reported) EXPECT_NE(windows.find(part), std::string::npos) << part << "\n" << windows;
    }
}

// Names a package gives its icons are file names only: on Windows "\\" and ":" (drives, streams)
// also lead elsewhere. Such an icon is never written, and nothing appears outside the folder.
TEST_F(WindowsViewerTest, IconNamesThatLeadOutOfTheFolderAreNeverWritten) {
    const char* const names[] = {"..\\up.ico", "../up.ico", "sub\\up.ico", "Z:up.ico", "up.ico:hidden"};
    fs::create_directories(FWork + "dest");
    for (const char* name : names) {
        const TResources resources = WithInfo({{"iconname0=star.ico", std::string("iconname0=") + name}});
        if (!MakePackages("hostile", resources)) continue;
        const std::vector<std::string> before = FileNames(FWork);
        const std::string report = WindowsReport("hostile", FWork + "dest/");
        EXPECT_NE(report.find("\nerror: "), std::string::npos) << name << "\n" << report;
        EXPECT_TRUE(fs::is_empty(FWork + "dest")) << name;
        EXPECT_EQ(FileNames(FWork), before) << name;
        EXPECT_FALSE(fs::exists(FWork + "dest/sub")) << name;
    }
}

}  // namespace
}  // namespace qv::test
