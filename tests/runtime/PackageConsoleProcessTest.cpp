// A package's options, run as a user runs them: with no display and no platform chosen, so the
// toolkit must not start. Listings, read-mes, extraction (byte for byte what the copy-to dialog
// writes), keeping and replacing, the agree step, names, exit statuses, and damaged packages
// named by --check, by qvres verify and by the window, which still shows the rest.
#include <QCoreApplication>

#include <filesystem>
#include <functional>

#include "platform/os/FileIO.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TResourceCheckIndex.h"
#include "runtime/TPackageConsole.h"

#include "tests/support/TestCommand.h"
#include "ViewerTestSupport.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class PackageConsoleTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        FPackage = Build();
        Create(FPackage);  // the resource reader points at it: PackageIconFile reads its icons
    }

    // The package run with the arguments (already quoted), standard error after standard output.
    TCommandOutcome Run(const std::string& args) const {
        return RunCommandLine("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 timeout 60 " +
                              ShellQuoted(FPackage) + " " + args + " 2>&1");
    }
    std::string Dest(const std::string& name = "dest/") const { return FProject.Path(name); }

    std::string FPackage;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

TEST_F(PackageConsoleTest, ListShowsEveryIconThenTheTitleLanguagesAndReadme) {
    const TCommandOutcome o = Run("--list");
    EXPECT_EQ(o.Status, 0) << o.Output;
    const std::string expected =
        "a.ico\t16x16x8 bitmap, 32x32x8 bitmap, 16x16x32 bitmap, 32x32x32 bitmap, 48x48x32 bitmap\t" +
        std::to_string(PackageIconFile(0).size()) + " bytes\n";
    EXPECT_EQ(o.Output.rfind(expected, 0), 0u) << o.Output;
    EXPECT_TRUE(Has(o.Output, "\nb.ico\t")) << o.Output;
    EXPECT_TRUE(Has(o.Output, "\nc.ico\t")) << o.Output;
    EXPECT_TRUE(Has(o.Output, "\t" + std::to_string(PackageIconFile(2).size()) + " bytes\nTitle: Demo=Icons\n"
                              "Languages: 日本語, English\nRead-me: 読んでください。\n"))
        << o.Output;
}

TEST_F(PackageConsoleTest, ReadmeAndHelpSpeakThePackagesLanguages) {
    struct {
        const char* args;
        int status;
        const char* output;
    } cases[] = {
        {"--readme", 0, "読んでください。\n"},
        {"--readme 1", 0, "Please read.\n"},
        {"--readme 2", 2, "package.run: the package has no language 2\n"},
        {"--help", 0, "使い方: package.run [オプション]\n"},
        {"--bogus", 2, "package.run: unknown option --bogus\nTry \"package.run --help\" for the options.\n"},
        {"--list --check", 2, "package.run: only one of"},
    };
    for (const auto& c : cases) {
        const TCommandOutcome o = Run(c.args);
        EXPECT_EQ(o.Status, c.status) << c.args;
        EXPECT_EQ(o.Output.rfind(c.output, 0), 0u) << c.args << "\n" << o.Output;
    }
    FProject.WriteUnicodeList("demo_iconpacklang.txt", u"English\r\n日本語\r\n");
    Build();
    EXPECT_EQ(Run("--help").Output.rfind("Usage: package.run [OPTION]\n", 0), 0u);
}

// The console writes what the copy-to dialog writes, into folders it makes.
TEST_F(PackageConsoleTest, ExtractWritesWhatTheDialogWrites) {
    const std::string dialog = Dest("dialog/");
    const TCommandOutcome copied = RunCommandLine("QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QUORVEX_REPORT_SHOWN=1 QUORVEX_COPY_TO=" +
                                                  ShellQuoted(dialog) + " " + ShellQuoted(FPackage));
    ASSERT_EQ(copied.Status, 0) << copied.Output;
    const std::string dest = Dest("deep/er/");
    const TCommandOutcome o = Run("--agree --extract " + ShellQuoted(dest));
    EXPECT_EQ(o.Status, 0) << o.Output;
    for (const char* name : {"a.ico", "b.ico", "c.ico"}) {
        EXPECT_TRUE(Has(o.Output, "written: " + dest + name + "\n")) << o.Output;
        EXPECT_EQ(ReadWholeFile(dest + name), ReadWholeFile(dialog + name)) << name;
    }
}

TEST_F(PackageConsoleTest, ExtractKeepsExistingFilesUnlessToldToOverwriteAndTakesNames) {
    const std::string dest = Dest();
    ForceDirectories(dest);
    WriteWholeFile(dest + "b.ico", AnsiText("mine"));
    TCommandOutcome o = Run("--agree --extract " + ShellQuoted(dest) + " b.ico c.ico");
    EXPECT_EQ(o.Status, 0) << o.Output;
    EXPECT_EQ(o.Output, "kept: " + dest + "b.ico (exists; --overwrite replaces it)\nwritten: " + dest + "c.ico\n");
    EXPECT_EQ(ReadWholeFile(dest + "b.ico"), AnsiText("mine"));
    EXPECT_FALSE(FileOrLinkExists(dest + "a.ico"));
    o = Run("--extract " + ShellQuoted(dest) + " --overwrite b.ico --agree");
    EXPECT_EQ(o.Status, 0) << o.Output;
    EXPECT_EQ(ReadWholeFile(dest + "b.ico"), PackageIconFile(1));
    o = Run("--agree --extract " + ShellQuoted(dest) + " a.ico nothere.ico");
    EXPECT_EQ(o.Status, 2) << o.Output;
    EXPECT_TRUE(Has(o.Output, "the package has no icon named nothere.ico")) << o.Output;
    EXPECT_FALSE(FileOrLinkExists(dest + "a.ico"));
}

TEST_F(PackageConsoleTest, WithAnAgreeStepNothingIsWrittenUntilAgreed) {
    const TCommandOutcome o = Run("--extract " + ShellQuoted(Dest()));
    EXPECT_EQ(o.Status, 2);
    EXPECT_EQ(o.Output.rfind("読んでください。\n", 0), 0u) << o.Output;
    EXPECT_TRUE(Has(o.Output, "run again with --agree")) << o.Output;
    EXPECT_FALSE(FileOrLinkExists(Dest()));
    FProject.WriteInfo(TestProject::InfoLinesForIcons({"a.ico", "b.ico", "c.ico"}));
    Build();
    EXPECT_EQ(Run("--extract " + ShellQuoted(Dest())).Status, 0);
}

// What could not be written is named, and what was written stays and is named too.
TEST_F(PackageConsoleTest, AFileThatCannotBeWrittenEndsWithStatusThree) {
    const std::string dest = Dest();
    ForceDirectories(dest + "b.ico/inside");
    TCommandOutcome o = Run("--agree --overwrite --extract " + ShellQuoted(dest));
    EXPECT_EQ(o.Status, 3) << o.Output;
    EXPECT_TRUE(Has(o.Output, "written: " + dest + "a.ico\n")) << o.Output;
    EXPECT_TRUE(Has(o.Output, "Cannot create file \"" + dest + "b.ico\"")) << o.Output;
    EXPECT_EQ(ReadWholeFile(dest + "a.ico"), PackageIconFile(0));
    WriteWholeFile(Dest("plain"), AnsiText("x"));
    o = Run("--agree --extract " + ShellQuoted(Dest("plain/sub")));
    EXPECT_EQ(o.Status, 3) << o.Output;
}

// One byte changed in each kind of resource: --check and qvres verify name it and end with 1;
// the window names it in its error box and still shows the rest. The window reads the version
// only for its dialogs, and a damaged index leaves it nothing to check against: both show all.
// An icon's image is read when it is drawn or written: the copy-to dialog names it and writes
// the icons before it.
TEST_F(PackageConsoleTest, ADamagedPartIsNamedByCheckVerifyAndTheWindow) {
    struct {
        uint16_t type;
        std::string name;
        std::string part;
        std::vector<std::string> window;  // what the window's report still shows
        bool copy = false;                // the error comes from a copy of every icon
    } cases[] = {
        {RT_RCDATA, "ICONPACKINFO", "RCDATA \"ICONPACKINFO\"", {}},
        {RT_RCDATA, "ICONPACKLANG", "RCDATA \"ICONPACKLANG\"", {"icons: 3\n", "banner: yes\n"}},
        {RT_RCDATA, "LANG0_SYS", "RCDATA \"LANG0_SYS\"", {"icons: 3\n", "readme_chars: 8\n"}},
        {RT_RCDATA, "LANG0_README", "RCDATA \"LANG0_README\"", {"icons: 3\n", "readme_chars: 0\n"}},
        {RT_RCDATA, "BANNERIMAGE", "RCDATA \"BANNERIMAGE\"", {"icons: 3\n", "banner: no\n", "languages: 2\n"}},
        {RT_GROUP_ICON, "_ICONPACK1", "GROUP_ICON \"_ICONPACK1\"", {"icons: 2\n", "icon: a.ico\n", "icon: c.ico\n"}},
        {RT_ICON, "", "ICON ", {"icons: 3\n", "\ncopy_start: "}, true},  // the last image: c.ico's
        {RT_VERSION, "", "VERSION 1", {}},
        {RT_RCDATA, TResourceCheckIndex::kName, "RCDATA \"QVCHECK\"", {"icons: 3\n"}},
    };
    const Bytes built = ReadWholeFile(FPackage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        WriteWholeFile(FPackage, built);
        EditPackage(
            FPackage,
            [&c](TResources& r) {
                ResEntry* e = nullptr;
                for (ResEntry& x : r)
                    if (x.type == ResId::Number(c.type) && (c.name.empty() || x.name == ResId::Name(c.name))) e = &x;
                ASSERT_NE(e, nullptr);
                e->data[e->data.size() / 2] ^= 0x20;
            },
            true);
        const TCommandOutcome check = Run("--check");
        EXPECT_EQ(check.Status, 1) << check.Output;
        EXPECT_TRUE(Has(check.Output, "damaged: " + c.part)) << check.Output;
        const TCommandOutcome verify = RunCommandLine(std::string(QV_BIN_DIR) + "/qvres verify " + ShellQuoted(FPackage) + " 2>&1");
        EXPECT_EQ(verify.Status, 1) << verify.Output;
        EXPECT_TRUE(Has(verify.Output, c.part)) << verify.Output;
        const std::string copyTo = c.copy ? "QUORVEX_COPY_TO=" + ShellQuoted(Dest(c.part.substr(0, 4) + "/")) + " " : "";
        const TCommandOutcome window = RunCommandLine("QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QUORVEX_REPORT_SHOWN=1 " +
                                                      copyTo + ShellQuoted(FPackage));
        EXPECT_EQ(window.Status, 0);
        if (c.type != RT_VERSION && c.name != TResourceCheckIndex::kName) {
            EXPECT_TRUE(Has(window.Output, "\nerror: " + c.part)) << window.Output;
        }
        for (const std::string& shown : c.window) EXPECT_TRUE(Has(window.Output, shown)) << shown << window.Output;
        if (c.copy) {
            EXPECT_TRUE(FileExists(Dest("ICON/a.ico")));
            EXPECT_FALSE(FileOrLinkExists(Dest("ICON/c.ico")));
        }
        // --extract names a damaged icon, leaves it out and writes the others.
        if (c.type == RT_ICON || c.type == RT_GROUP_ICON) {
            const std::string dest = Dest("x" + std::to_string(c.type) + "/");
            const TCommandOutcome o = Run("--agree --extract " + ShellQuoted(dest));
            EXPECT_EQ(o.Status, 1) << o.Output;
            EXPECT_TRUE(Has(o.Output, ": damaged: " + std::string(c.type == RT_ICON ? "c.ico: ICON " : "b.ico: GROUP_ICON")))
                << o.Output;
            EXPECT_EQ(FileNamesIn(dest).size(), 2u) << o.Output;
            EXPECT_EQ(ReadWholeFile(dest + "a.ico"), PackageIconFile(0));
        }
    }
}

// A damaged image in view: its tile stays empty and the error box names it; the others draw.
TEST_F(PackageConsoleTest, ATileOfADamagedImageIsLeftEmptyAndNamed) {
    std::string part;
    EditPackage(
        FPackage,
        [&part](TResources& r) {
            ResEntry* last = nullptr;
            for (ResEntry& e : r)
                if (e.type == ResId::Number(RT_ICON)) last = &e;
            for (ResEntry& e : r) e.data[e.data.size() / 2] ^= (&e == last) ? 0x20 : 0;
            part = "ICON " + last->name.ToString();
        },
        true);
    Open(FPackage);
    QCoreApplication::processEvents();
    ASSERT_EQ(IconCaptions().size(), 3);
    auto blank = [this](int i) {
        QImage plain = ShownTile(i);
        plain.fill(ListBackground());
        return ShownTile(i) == plain;
    };
    EXPECT_TRUE(blank(2)) << "a damaged image was drawn";
    EXPECT_FALSE(blank(0));
    QCoreApplication::processEvents();
    ASSERT_EQ(ErrorBoxes().size(), 1) << ErrorBoxes().join("\n").toStdString();
    EXPECT_TRUE(ErrorBoxes()[0].startsWith(QString::fromStdString(part + ": damaged"))) << ErrorBoxes()[0].toStdString();
}

TEST_F(PackageConsoleTest, CheckPassesAWholePackageAndFailsACutOne) {
    TCommandOutcome o = Run("--check");
    EXPECT_EQ(o.Status, 0) << o.Output;
    EXPECT_EQ(o.Output, "no damage found: every resource matches its checksum\n");
    // Cut inside the resources: a program cut inside its own code cannot start at all.
    const Bytes file = ReadWholeFile(FPackage);
    const size_t resources = file.size() - TOverlay::Read(file.data(), file.size()).prefixSize;
    for (size_t cut : {size_t(1), size_t(100), resources / 2}) {
        WriteWholeFile(FPackage, Bytes(file.begin(), file.end() - std::ptrdiff_t(cut)));
        o = Run("--check");
        EXPECT_EQ(o.Status, 1) << cut << o.Output;
        EXPECT_TRUE(Has(o.Output, "damaged: ")) << o.Output;
        EXPECT_EQ(Run("--list").Status, 1) << cut;
        const TCommandOutcome verify = RunCommandLine(std::string(QV_BIN_DIR) + "/qvres verify " + ShellQuoted(FPackage) + " 2>&1");
        EXPECT_EQ(verify.Status, 1) << verify.Output;
    }
}

// A package built before packages carried checks opens, lists and checks as it always did.
TEST_F(PackageConsoleTest, APackageWithoutTheIndexStillWorks) {
    EditPackage(FPackage, [](TResources&) {});
    TCommandOutcome o = Run("--check");
    EXPECT_EQ(o.Status, 0) << o.Output;
    EXPECT_TRUE(Has(o.Output, "no check index")) << o.Output;
    EXPECT_EQ(Run("--list").Status, 0);
}

}  // namespace
}  // namespace qv::test
