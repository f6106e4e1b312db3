// The Windows viewer against the Linux viewer: the example project's package built for Linux,
// its resources linked into the Windows viewer, both run in report mode (the Windows one under
// Wine). They must report the same window, copy the same icon files byte for byte, and survive
// the same damaged packages with the same reports.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "tests/e2e/XvfbDisplay.h"
#include "common/TVersionBlock.h"
#include "platform/io/TLeReader.h"
#include "platform/os/FileIO.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TResStreamWriter.h"
#include "platform/text/CodePage.h"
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
        FResources = overlay.entries;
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

    std::string LinuxReport(const std::string& name, const std::string& copyTo = {}) const {
        std::string line = "QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QUORVEX_REPORT_SHOWN=1 ";
        if (!copyTo.empty()) line += "QUORVEX_COPY_TO=" + ShellQuoted(copyTo) + " ";
        const TCommandOutcome o = RunCommandLine(line + "timeout 60 " + ShellQuoted(FWork + name + ".run") + " 2>/dev/null");
        EXPECT_EQ(o.Status, 0) << o.Output;
        return o.Output;
    }

    std::string WindowsReport(const std::string& name, const std::string& copyTo = {}) const {
        std::map<std::string, std::string> env{{"QUORVEX_REPORT_SHOWN", "1"}};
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
            if (line.rfind("shown_us:", 0) == 0) continue;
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

    static std::vector<std::string> FileNames(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static inline TXvfbDisplay* FDisplay = nullptr;
    static inline TWinePrefix* FPrefix = nullptr;
    std::string FWork;
    Bytes FLinuxRuntime;
    TResources FResources;
};

TEST_F(WindowsViewerTest, ShowsTheSampleAndCopiesEveryIconAsTheLinuxViewerDoes) {
    ASSERT_TRUE(MakePackages("sample", FResources));
    const std::string windows = WindowsReport("sample", FWork + "win/icons/");
    const std::string linux = LinuxReport("sample", FWork + "linux/icons/");
    EXPECT_EQ(Shown(windows), Shown(linux)) << windows << "\n" << linux;
    for (const char* line : {"\ntitle: Sample Icons\n", "\nlanguages: 2\n", "\nicons: 3\n", "\nagree_step: yes\n"})
        EXPECT_NE(windows.find(line), std::string::npos) << line << windows;
    EXPECT_NE(windows.find("\nopened: " + TWinePrefix::WindowsPath(FWork + "win/icons/")), std::string::npos) << windows;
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

TEST_F(WindowsViewerTest, DamagedPackagesAreReportedAsTheLinuxViewerReportsThem) {
    const auto removing = [](const char* name) {
        return [name](TResources& r) {
            r.erase(std::remove_if(r.begin(), r.end(),
                                   [name](const ResEntry& e) { return e.name == ResId::Name(std::string(name)); }),
                    r.end());
        };
    };
    const auto cutting = [](ResId type, ResId name) {
        return [type, name](TResources& r) {
            for (ResEntry& e : r)
                if (e.type == type && e.name == name) e.data.resize(3);
        };
    };
    // The resource compiler checks icon groups themselves, so a group is damaged through the
    // images it names.
    const auto removingImage = [](uint16_t id) {
        return [id](TResources& r) {
            r.erase(std::remove_if(r.begin(), r.end(),
                                   [id](const ResEntry& e) { return e.type == ResId::Number(3) && e.name == ResId::Number(id); }),
                    r.end());
        };
    };
    const struct {
        const char* what;
        std::function<void(TResources&)> damage;
    } cases[] = {
        {"no package information", removing("ICONPACKINFO")},
        {"no second icon group", removing("_ICONPACK1")},
        {"a cut image of the first icon", cutting(ResId::Number(3), ResId::Number(1))},
        {"an image of the second icon missing", removingImage(5)},
        {"a banner that is no picture", cutting(ResId::Number(RT_RCDATA), ResId::Name(std::string("BANNERIMAGE")))},
        {"a cut language list", cutting(ResId::Number(RT_RCDATA), ResId::Name(std::string("ICONPACKLANG")))},
        {"no read-me", removing("LANG0_README")},
    };
    for (const auto& c : cases) {
        TResources resources = FResources;
        c.damage(resources);
        if (!MakePackages("damaged", resources)) continue;
        const std::string windows = WindowsReport("damaged");
        const std::string linux = LinuxReport("damaged");
        EXPECT_EQ(Shown(windows), Shown(linux)) << c.what << "\n" << windows << "\n" << linux;
    }
}

// Names a package gives its icons are file names only: on Windows "\\" and ":" (drives, streams)
// also lead elsewhere. Such an icon is never written, and nothing appears outside the folder.
TEST_F(WindowsViewerTest, IconNamesThatLeadOutOfTheFolderAreNeverWritten) {
    const char* const names[] = {"..\\up.ico", "../up.ico", "sub\\up.ico", "Z:up.ico", "up.ico:hidden"};
    fs::create_directories(FWork + "dest");
    for (const char* name : names) {
        TResources resources = FResources;
        for (ResEntry& e : resources) {
            if (e.name != ResId::Name(std::string("ICONPACKINFO"))) continue;
            std::string info(e.data.begin(), e.data.end());
            const std::string first = "iconname0=star.ico";
            info.replace(info.find(first), first.size(), std::string("iconname0=") + name);
            e.data.assign(info.begin(), info.end());
        }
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
