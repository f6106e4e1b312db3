// The production commands through the seams: where a build reads the project and writes the
// package, what the library's answers show, the compressor's arguments and failures, the test
// run as a real child process, and the window kept working while the compressor runs.
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "builder/TPackageInfoPage.h"
#include "builder/TPackagePathField.h"
#include "builder/core/TPackageBackup.h"
#include "builder/TPackageProduction.h"
#include "common/PathEdit.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/FileIO.h"
#include "platform/os/PrivateTempFolder.h"
#include "platform/res/TModuleResources.h"
#include "platform/text/TIniFile.h"
#include "platform/qt/TQtSystemSeams.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/text/CodePageScope.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Action;
using test::Find;
using test::StatusText;
using test::EnvironmentScope;
using test::TempFolder;

// Records like the test double but really starts, waits for and kills processes.
class TProcessSeams : public TFakeSystemSeams {
public:
    TProcessStart StartProcess(const std::vector<std::string>& argv, const std::string& workDir) override {
        TFakeSystemSeams::StartProcess(argv, workDir);
        return FReal.StartProcess(argv, workDir);
    }
    bool IsProcessRunning(int pid) override { return FReal.IsProcessRunning(pid); }
    bool KillProcess(int pid) override {
        TFakeSystemSeams::KillProcess(pid);
        return FReal.KillProcess(pid);
    }
    TProcessRun RunProcessAndWait(const std::vector<std::string>& argv, const std::string& workDir) override {
        TFakeSystemSeams::RunProcessAndWait(argv, workDir);
        if (DuringWait) DuringWait();
        return FReal.RunProcessAndWait(argv, workDir);
    }

    std::function<void()> DuringWait;  // run as the wait begins

private:
    TQtSystemSeams FReal;
};

bool ProcessExists(int pid) { return pid > 0 && kill(pid, 0) == 0; }

// The children of this process that have ended and wait to be reaped.
std::vector<int> ZombieChildren() {
    std::vector<int> zombies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        std::getline(file, stat);
        // "pid (comm) state ppid ...": the name may hold blanks and brackets, so read after the last ')'.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && state == 'Z' &&
            parent == ::getpid())
            zombies.push_back(std::stoi(name));
    }
    return zombies;
}

class ProductionTest : public BuilderWindowTest {
protected:
    ProductionTest() {
        ForceDirectories(Desktop());
        WriteText(FXdg.Path() + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + FDesktop.Path() + "\"\n");
        // Linux packages, which run here as they are; the Windows target has tests of its own.
        ForceDirectories(ProgramDir() + "user");
        WriteText(SettingsFile(), "[System]\r\nPackageTarget=Linux\r\n");
    }

    std::string Desktop() const { return FDesktop.Path() + "/"; }
    std::string Temp() const { return FTemp.Path() + "/"; }
    // The user's own folder inside the temporary folder, where temporary copies go.
    std::string Private() const { return Temp() + "quorvane-" + std::to_string(::geteuid()) + "/"; }

    void InstallLibrary(const std::string& file = QV_FAKE_COMPILER) {
        WriteWholeFile(ProgramDir() + "libquorcomp.so", ReadWholeFile(file));
    }
    void InstallCompressor(mode_t mode = 0755) {
        ForceDirectories(ProgramDir() + "upx");
        const std::string path = ProgramDir() + TPackageProduction::kCompressorPath;
        WriteWholeFile(path, ReadWholeFile(std::string(QV_TEST_DATA) + "/valid/builder/fake_upx.sh"));
        chmod(path.c_str(), mode);
    }
    std::vector<std::string> CompressorArgs() const { return Lines0(ProgramDir() + "upx/args.txt"); }
    // The example project copied into a folder of the work folder; returns its path.
    std::string SavedProject(const std::string& folder = "P") const {
        const std::string target = Work() + folder;
        EXPECT_EQ(std::system(("cp -r '" + std::string(QV_SOURCE_DIR) + "/examples/sample' '" + target + "'").c_str()), 0);
        // Packages an author's build of the example left beside it would decide the kind of package.
        for (const char* package : {"/sample.run", "/sample.exe"}) std::remove((target + package).c_str());
        return target + "/sample.ipp";
    }
    // One line per build: source, output, whether the watched process still existed.
    std::vector<std::vector<std::string>> Builds() const {
        std::vector<std::vector<std::string>> builds;
        for (const std::string& line : Lines0(FLogFile)) {
            std::vector<std::string> fields;
            for (size_t start = 0;;) {
                const size_t bar = line.find('|', start);
                fields.push_back(line.substr(start, bar - start));
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
            builds.push_back(fields);
        }
        return builds;
    }
    static std::vector<std::string> Lines0(const std::string& path) {
        std::vector<std::string> lines;
        if (!FileExists(path)) return lines;
        const std::string text = Text(path);
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }
    static void Trigger(TfrmBuilderMain& window, const char* action) { Action(window, action)->trigger(); }
    // The names in a folder, sorted.
    static std::vector<std::string> Entries(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static QString U(const char* utf8) { return QString::fromUtf8(utf8); }

    TempFolder FTemp, FDesktop, FXdg, FLog;
    std::string FLogFile = FLog.Path() + "/builds.txt";
    EnvironmentScope FTmpDir{"TMPDIR", FTemp.Path().c_str()};
    EnvironmentScope FRuntimeDir{"XDG_RUNTIME_DIR", nullptr};
    EnvironmentScope FXdgScope{"XDG_CONFIG_HOME", FXdg.Path().c_str()};
    EnvironmentScope FLogScope{"QV_FAKE_COMPILE_LOG", FLogFile.c_str()};
    EnvironmentScope FResult{"QV_FAKE_COMPILE_RESULT", nullptr};
    EnvironmentScope FWatch{"QV_FAKE_WATCH_PID", nullptr};
    EnvironmentScope FUpxSleep{"QV_FAKE_UPX_SLEEP", nullptr};
    EnvironmentScope FPackageSleep{"QV_FAKE_PACKAGE_SLEEP", nullptr};
};

TEST_F(ProductionTest, NeverSavedProjectIsBuiltOnTheDesktopAndStartedFromThere) {
    InstallLibrary();
    auto window = MakeWindow();
    Trigger(*window, "actCompile");
    ASSERT_EQ(Builds().size(), 1u);
    EXPECT_EQ(Builds()[0][0], Private() + "newpackage.ipp");
    EXPECT_EQ(Builds()[0][1], Desktop() + "newpackage.run");
    EXPECT_TRUE(FileExists(Private() + "newpackage.ipp"));
    EXPECT_EQ(StatusText(*window), U("コンパイル完了。"));

    FSeams.PushProcessStart(4242);
    Trigger(*window, "actRun");
    const auto starts = Calls(TSeamKind::StartProcess);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Args.mid(1), QStringList{QString::fromStdString(Desktop() + "newpackage.run")});
    EXPECT_EQ(window->TestProcess(), 4242);
}

// Where the build reads from and writes to, for saved projects with and without changes, an
// output folder, and folder names with blanks and Japanese characters.
TEST_F(ProductionTest, BuildSourceAndOutputPath) {
    struct TCase {
        const char* Folder;
        bool Modify;
        const char* OutputDir;  // "" none; relative to the work folder otherwise
        bool FromTemporary;
        const char* Output;     // relative to the work folder
    };
    const TCase cases[] = {
        {"P", false, "", false, "P/sample.run"},
        {"Q", true, "", true, "Q/sample.run"},
        {"R", false, "out", false, "out/sample.run"},
        {"作品 フォルダ", false, "", false, "作品 フォルダ/sample.run"},
        {"S", true, "出力 先/", true, "出力 先/sample.run"},
    };
    InstallLibrary();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Folder);
        const std::string project = SavedProject(c.Folder);
        if (*c.OutputDir) {
            ForceDirectories(Work() + c.OutputDir);
            std::string text = Text(project);
            const size_t at = text.find("outputdir=");
            text.insert(at + 10, Work() + c.OutputDir);
            WriteText(project, text);
        }
        std::remove(FLogFile.c_str());
        auto window = MakeWindow({project});
        if (c.Modify) window->SetModified();
        Trigger(*window, "actCompile");
        const auto builds = Builds();
        ASSERT_EQ(builds.size(), 1u);
        EXPECT_EQ(builds[0][0], c.FromTemporary ? Private() + "sample.ipp" : project);
        EXPECT_EQ(builds[0][1], Work() + c.Output);
        EXPECT_TRUE(FileExists(Work() + c.Output));
        EXPECT_EQ(window->Project().Modified(), c.Modify);
        EXPECT_EQ(window->Project().ProjectPath(), project);
        EXPECT_EQ(StatusText(*window), U("コンパイル完了。"));
    }
}

// Two never-saved projects with an icon of the same name: the second build must not pick up the
// first one's picture from the temporary folder.
TEST_F(ProductionTest, TemporarySaveRefreshesIconsLeftByAnEarlierBuild) {
    InstallLibrary();
    const std::string temporaryIcon = Private() + "icon/a.ico";
    Bytes first;
    std::vector<std::unique_ptr<TfrmBuilderMain>> windows;  // each removes its copy when it goes
    for (uint32_t colour : {0xFF0000u, 0x0000FFu}) {
        ForceDirectories(Work() + std::to_string(colour));
        const std::string icon = WriteIcon(std::to_string(colour) + "/a.ico", {{16, 32, colour}});
        windows.push_back(MakeWindow());
        TfrmBuilderMain* window = windows.back().get();
        window->AddIconFile(icon);
        Trigger(*window, "actCompile");
        ASSERT_TRUE(FileExists(temporaryIcon));
        if (first.empty()) first = ReadWholeFile(temporaryIcon);
    }
    EXPECT_EQ(Builds().size(), 2u);
    EXPECT_NE(ReadWholeFile(temporaryIcon), first);
}

// The temporary copy goes into the user's own folder (never straight into the shared temporary
// folder, nor out of the own folder through a relative icon folder), a build takes away what the
// build before it left there and no longer needs, and the window takes away the rest.
TEST_F(ProductionTest, TemporaryCopyLivesInAPrivateFolderUntilNoLongerNeeded) {
    InstallLibrary();
    const std::string project = SavedProject();
    {
        auto window = MakeWindow();
        Find<QLineEdit>(*window, "txtIconDir")->setText(QStringLiteral("../escape/"));
        window->AddIconFile(WriteIcon("a.ico", {{16, 32, 0xFF0000}}));
        Trigger(*window, "actCompile");
        ASSERT_EQ(Builds().size(), 1u);
        EXPECT_EQ(Builds()[0][0], Private() + "newpackage.ipp");
        EXPECT_TRUE(IsPrivateFolder(Private()));
        for (const char* name : {"newpackage.ipp", "mainicon.ico", "a.ico", "escape"})
            EXPECT_FALSE(std::filesystem::exists(Temp() + name)) << name;
        EXPECT_TRUE(FileExists(Private() + "a.ico")) << "beside the copy, not in ../escape";
        EXPECT_TRUE(FileExists(Private() + "newpackage_lang3_sys.txt"));

        window->LoadProject(project);
        window->SetModified();
        Trigger(*window, "actCompile");
        EXPECT_EQ(Entries(Private()),
                  (std::vector<std::string>{"icon", "mainicon.ico", "sample.ipp", "sample_bannerimage.png",
                                            "sample_iconpackinfo.txt", "sample_iconpacklang.txt",
                                            "sample_lang0_readme.txt", "sample_lang0_sys.txt",
                                            "sample_lang1_readme.txt", "sample_lang1_sys.txt",
                                            "sample_versioninfo.bin"}));

        window->LoadProject(project);  // unmodified: built from the project itself
        Trigger(*window, "actCompile");
        EXPECT_EQ(Builds().back()[0], project);
        EXPECT_TRUE(Entries(Private()).empty());
        window->SetModified();
        Trigger(*window, "actCompile");
        EXPECT_FALSE(Entries(Private()).empty());
    }
    EXPECT_FALSE(DirectoryExists(Private())) << "emptied and removed with the window";
}

// Another user's link (or anything but the user's own closed folder) under the folder's name is
// left alone: the copy goes into a new folder of the user's own.
TEST_F(ProductionTest, ALinkPlantedAsThePrivateFolderIsNotFollowed) {
    InstallLibrary();
    const std::string victim = Work() + "victim";
    ForceDirectories(victim);
    ASSERT_EQ(::symlink(victim.c_str(), Private().substr(0, Private().size() - 1).c_str()), 0);
    std::string source;
    {
        auto window = MakeWindow();
        Trigger(*window, "actCompile");
        ASSERT_EQ(Builds().size(), 1u);
        source = Builds()[0][0];
        EXPECT_EQ(source.rfind(Temp() + "quorvane-" + std::to_string(::geteuid()) + "-", 0), 0u) << source;
        EXPECT_TRUE(IsPrivateFolder(ExtractFileDir(source)));
        EXPECT_EQ(StatusText(*window), U("コンパイル完了。"));
    }
    EXPECT_TRUE(Entries(victim).empty());
    EXPECT_FALSE(DirectoryExists(ExtractFileDir(source)));
}

// Without a desktop the package of a never-saved project is built beside its copy, in the
// private folder, is started from there by a test run, and goes with the window.
TEST_F(ProductionTest, WithoutADesktopThePackageGoesIntoThePrivateFolder) {
    InstallLibrary();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    EnvironmentScope home("HOME", Work().c_str());
    EnvironmentScope noDesktop("XDG_CONFIG_HOME", Work().c_str());
    {
        auto window = MakeWindow();
        Trigger(*window, "actRun");
        ASSERT_EQ(Builds().size(), 1u);
        EXPECT_EQ(Builds()[0][1], Private() + "newpackage.run");
        EXPECT_TRUE(FileExists(Private() + "newpackage.run"));
        const auto starts = seams.CallsOf(TSeamKind::StartProcess);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].Args.mid(1), QStringList{QString::fromStdString(Private() + "newpackage.run")});
        EXPECT_TRUE(ProcessExists(window->TestProcess()));
        EXPECT_EQ(StatusText(*window), U("コンパイル完了。"));
    }
    EXPECT_FALSE(DirectoryExists(Private())) << ::testing::PrintToString(Entries(Private()));
    EXPECT_TRUE(ZombieChildren().empty());
}

// A package that cannot be started (none built, or one that is no program) is reported with a
// beep, and leaves no test run and no child behind.
TEST_F(ProductionTest, PackageThatCannotBeStartedIsReported) {
    struct TCase {
        const char* Name;
        const char* Earlier;  // an earlier package left at the package path, nullptr none
    };
    const TCase cases[] = {{"none built", nullptr}, {"not a program", "plain text\n"}};
    InstallLibrary();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    EnvironmentScope result("QV_FAKE_COMPILE_RESULT", "4");
    int folder = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string project = SavedProject("P" + std::to_string(++folder));
        if (c.Earlier) WriteText(ChangeFileExt(project, ".run"), c.Earlier);
        auto window = MakeWindow({project});
        seams.ClearCalls();
        Trigger(*window, "actRun");
        EXPECT_EQ(StatusText(*window), U("パッケージを起動できませんでした。"));
        EXPECT_EQ(seams.CallsOf(TSeamKind::Beep).size(), 1u);
        EXPECT_EQ(window->TestProcess(), 0);
        EXPECT_TRUE(ZombieChildren().empty());
    }
}

TEST_F(ProductionTest, StatusTextOfResultCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "コンパイル完了。"}, {"3", "不明なエラー コード: 3"}, {"8", "リソースを更新できませんでした。"},
        {"32", "バナー画像のファイルが見つかりません"},
    };
    InstallLibrary();
    auto window = MakeWindow({SavedProject()});
    for (const auto& [code, text] : cases) {
        EnvironmentScope result("QV_FAKE_COMPILE_RESULT", code);
        Trigger(*window, "actCompile");
        EXPECT_EQ(StatusText(*window), U(text)) << code;
    }
}

// A missing library, a file that is no library, and a library without the export: the error
// dialog, nothing built.
TEST_F(ProductionTest, LibraryThatCannotServeShowsTheErrorDialog) {
    const std::string cases[] = {"", std::string(QV_TEST_DATA) + "/invalid/builder/not_a_library.so",
                                 QV_FAKE_COMPILER_WITHOUT_EXPORT};
    int folder = 0;
    for (const std::string& library : cases) {
        SCOPED_TRACE(library);
        std::remove((ProgramDir() + "libquorcomp.so").c_str());
        if (!library.empty()) InstallLibrary(library);
        auto window = MakeWindow({SavedProject("P" + std::to_string(++folder))});
        Find<QLabel>(*window, "stbMainText")->setText(QString());
        FSeams.ClearCalls();
        Trigger(*window, "actCompile");
        const auto dialogs = Calls(TSeamKind::MessageDlg);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].Args, TFakeSystemSeams::MessageArgs(U("ライブラリの読み込みに失敗しました。"), mtError, mbOK, U("エラー")));
        EXPECT_TRUE(Builds().empty());
        EXPECT_EQ(StatusText(*window), QString());
    }
}

TEST_F(ProductionTest, FailingBuildLeavesTheEarlierPackageWhichIsCompressed) {
    InstallLibrary();
    InstallCompressor();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    const std::string project = SavedProject();
    const std::string package = Work() + "P/sample.run";
    auto window = MakeWindow({project});
    Trigger(*window, "actCompile");
    const std::string built = Text(package);
    EnvironmentScope result("QV_FAKE_COMPILE_RESULT", "8");
    Trigger(*window, "actCompress");
    EXPECT_EQ(Text(package), built);
    EXPECT_EQ(CompressorArgs(), (std::vector<std::string>{"-9", package}));
    EXPECT_EQ(StatusText(*window), U("圧縮完了。"));
}

TEST_F(ProductionTest, CompressorArgumentLists) {
    InstallLibrary();
    InstallCompressor();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    const std::string project = SavedProject("日本 語");
    const std::string package = Work() + "日本 語/sample.run";
    auto window = MakeWindow({project});
    for (bool dontIcons : {false, true}) {
        Action(*window, "actCompressOptDontIcon")->setChecked(dontIcons);
        Trigger(*window, "actCompress");
        const std::vector<std::string> expected =
            dontIcons ? std::vector<std::string>{"-9", "--compress-icons=0", package} : std::vector<std::string>{"-9", package};
        EXPECT_EQ(CompressorArgs(), expected);
        EXPECT_EQ(StatusText(*window), U("圧縮完了。"));
        const auto runs = seams.CallsOf(TSeamKind::RunProcessAndWait);
        EXPECT_EQ(runs.back().Args.value(1), QString::fromStdString(ProgramDir() + "upx/upx"));
    }
    EXPECT_EQ(seams.CallsOf(TSeamKind::Beep).size(), 0u);
}

// The compressor's result is only taken when it ended well and the package still reads its own
// resources; otherwise the package is put back byte for byte, mode included. Both kinds of
// package are checked alike.
TEST_F(ProductionTest, CompressedPackageThatLostItsResourcesIsPutBack) {
    struct TCase {
        const char* Mode;  // of the fake compressor
        const char* Status;
        size_t Beeps;
    };
    const TCase cases[] = {
        {"", "圧縮完了。", 0},
        {"strip", "圧縮できなかったため元に戻しました。", 1},
        {"fail", "圧縮できなかったため元に戻しました。", 1},
    };
    InstallLibrary();
    InstallCompressor();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    auto window = MakeWindow({SavedProject()});
    const std::pair<const char*, const char*> targets[] = {{"actTargetLinux", ".run"}, {"actTargetWindows", ".exe"}};
    for (const auto& [target, ext] : targets) {
        Trigger(*window, target);
        const std::string package = Work() + "P/sample" + ext;
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(target) + " " + c.Mode);
            EnvironmentScope mode("QV_FAKE_UPX_MODE", c.Mode);
            Trigger(*window, "actCompile");
            const Bytes built = ReadWholeFile(package);
            ASSERT_TRUE(TPackageBackup::ReadsAsPackage(package));
            seams.ClearCalls();
            Trigger(*window, "actCompress");
            EXPECT_EQ(CompressorArgs(), (std::vector<std::string>{"-9", package}));
            EXPECT_EQ(StatusText(*window), U(c.Status));
            EXPECT_EQ(seams.CallsOf(TSeamKind::Beep).size(), c.Beeps);
            EXPECT_EQ(ReadWholeFile(package), built);
            EXPECT_EQ(FileMode(package), 0755);
            EXPECT_TRUE(TPackageBackup::ReadsAsPackage(package));
        }
    }
}

// With the real library a Linux package is compressed by the library even where an external
// compressor is installed (it would drop the appended resources), and a Windows package by the
// library where none is; the result reads as the same resources, the icons left plain on request.
TEST_F(ProductionTest, LibraryCompressesLinuxPackagesAndWindowsOnesWithoutAnExternalCompressor) {
    InstallLibrary(std::string(QV_BIN_DIR) + "/libquorcomp.so");
    TProcessSeams seams;
    TScopedSeams scope(seams);
    auto window = MakeWindow({SavedProject()});
    const std::pair<const char*, const char*> targets[] = {{"actTargetLinux", ".run"}, {"actTargetWindows", ".exe"}};
    for (const auto& [target, ext] : targets) {
        for (bool dontIcons : {false, true}) {
            SCOPED_TRACE(std::string(target) + (dontIcons ? " icons plain" : ""));
            if (std::string(ext) == ".run")
                InstallCompressor();
            else
                DeleteFileIfExists(ProgramDir() + TPackageProduction::kCompressorPath);
            Trigger(*window, target);
            Action(*window, "actCompressOptDontIcon")->setChecked(dontIcons);
            const std::string package = Work() + "P/sample" + ext;
            Trigger(*window, "actCompile");
            const TModuleResources plain = TModuleResources::FromFile(package);
            const uint64_t plainSize = ReadWholeFile(package).size();
            Trigger(*window, "actCompress");
            EXPECT_EQ(StatusText(*window), U("圧縮完了。"));
            EXPECT_TRUE(CompressorArgs().empty());
            EXPECT_LT(ReadWholeFile(package).size(), plainSize);
            const TModuleResources compressed = TModuleResources::FromFile(package);
            ASSERT_TRUE(compressed.CompressedSet());
            EXPECT_EQ((compressed.CompressedSet()->Flags() & TCompressedSet::KIconsKept) != 0, dontIcons);
            EXPECT_EQ(compressed.Overlay().size() + compressed.BuiltIn().size(),
                      plain.Overlay().size() + plain.BuiltIn().size());
            for (const std::vector<ResEntry>* list : {&plain.Overlay(), &plain.BuiltIn()})
                for (const ResEntry& e : *list) {
                    const ResEntry* found = compressed.Find(e.type, e.name, e.language);
                    ASSERT_TRUE(found) << e.name.ToString();
                    EXPECT_EQ(found->data, e.data) << e.name.ToString();
                }
            EXPECT_TRUE(TPackageBackup::ReadsAsPackage(package));
        }
    }
}

// The status bar's package field: where a successful build put the package (the private folder
// for a never-saved project without a desktop), emptied by a failed build; its context action
// opens the package's folder through the shell. The status texts stay as they are.
TEST_F(ProductionTest, PackageFieldShowsWhereTheBuildPutThePackage) {
    InstallLibrary();
    EnvironmentScope home("HOME", Work().c_str());
    EnvironmentScope noDesktop("XDG_CONFIG_HOME", Work().c_str());
    auto window = MakeWindow();
    window->show();
    TPackagePathField& field = *Find<TPackagePathField>(*window, "stbMainPackage");
    EXPECT_EQ(field.Path(), "");
    EXPECT_FALSE(field.OpenFolderAction()->isEnabled());
    Trigger(*window, "actCompile");
    EXPECT_EQ(StatusText(*window), U("コンパイル完了。"));
    EXPECT_EQ(field.Path(), Private() + "newpackage.run");
    EXPECT_EQ(field.toolTip(), QString::fromStdString(Private() + "newpackage.run"));
    EXPECT_TRUE(field.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return field.text() == field.toolTip(); }, 2000))
        << "shown whole where it fits: " << field.text().toStdString() << " " << field.width() << " " << field.sizeHint().width();
    EXPECT_TRUE(field.actions().contains(field.OpenFolderAction()));
    EXPECT_EQ(field.contextMenuPolicy(), Qt::ActionsContextMenu);
    field.OpenFolderAction()->trigger();
    const auto opened = Calls(TSeamKind::OpenUrl);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Args.value(0), QUrl::fromLocalFile(QString::fromStdString(Private().substr(0, Private().size() - 1))).toString());

    const std::string project = SavedProject();
    window->LoadProject(project);
    Trigger(*window, "actCompile");
    EXPECT_EQ(field.Path(), Work() + "P/sample.run");
    EnvironmentScope result("QV_FAKE_COMPILE_RESULT", "8");
    Trigger(*window, "actCompile");
    EXPECT_EQ(StatusText(*window), U("リソースを更新できませんでした。"));
    EXPECT_EQ(field.Path(), "");
    EXPECT_FALSE(field.OpenFolderAction()->isEnabled());
}

TEST_F(ProductionTest, CompressorMissingOrNotStartable) {
    InstallLibrary();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    auto window = MakeWindow({SavedProject()});
    Trigger(*window, "actCompress");
    EXPECT_EQ(StatusText(*window), U("UPXが見つかりません。"));
    EXPECT_EQ(seams.CallsOf(TSeamKind::Beep).size(), 1u);
    EXPECT_TRUE(Builds().empty());

    InstallCompressor(0644);
    Trigger(*window, "actCompress");
    EXPECT_EQ(StatusText(*window), QStringLiteral("Exec Error 13"));
    EXPECT_EQ(Builds().size(), 1u);
}

TEST_F(ProductionTest, NoPackageAfterTheBuildStartsNoCompressor) {
    InstallLibrary();
    InstallCompressor();
    EnvironmentScope result("QV_FAKE_COMPILE_RESULT", "4");
    auto window = MakeWindow({SavedProject()});
    Trigger(*window, "actCompress");
    EXPECT_EQ(StatusText(*window), U("パッケージが作成されていません。"));
    EXPECT_EQ(Calls(TSeamKind::Beep).size(), 1u);
    EXPECT_TRUE(Calls(TSeamKind::RunProcessAndWait).empty());
}

TEST_F(ProductionTest, CompressAsBuildsUnderTheChosenNameAndPutsThePlacesBack) {
    InstallLibrary();
    InstallCompressor();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    const std::string project = SavedProject();
    const std::string dist = Work() + "dist/";
    ForceDirectories(dist);
    auto window = MakeWindow({project});
    // The window stays usable while the compressor runs: a save then must find the project's
    // own place, not the chosen one.
    std::string pathDuringWait, outputDuringWait;
    seams.DuringWait = [&] {
        pathDuringWait = window->Project().ProjectPath();
        outputDuringWait = window->Project().OutputDir();
    };
    seams.PushSaveFile(QString::fromStdString(dist + "b.bin"));
    Trigger(*window, "actCompressAs");
    EXPECT_EQ(pathDuringWait, project);
    EXPECT_EQ(outputDuringWait, "");
    const auto dialogs = seams.CallsOf(TSeamKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Args.value(2), QStringLiteral("sample.run"));
    ASSERT_EQ(Builds().size(), 1u);
    EXPECT_EQ(Builds()[0][0], Private() + "b.ipp");
    EXPECT_EQ(Builds()[0][1], dist + "b.run");
    EXPECT_EQ(CompressorArgs(), (std::vector<std::string>{"-9", dist + "b.run"}));
    EXPECT_EQ(window->Project().ProjectPath(), project);
    EXPECT_EQ(window->Project().OutputDir(), "");
    EXPECT_FALSE(window->Project().Modified());

    // A failing build puts them back too.
    EnvironmentScope result("QV_FAKE_COMPILE_RESULT", "1");
    std::remove((dist + "b.run").c_str());
    seams.PushSaveFile(QString::fromStdString(dist + "c.run"));
    Trigger(*window, "actCompressAs");
    EXPECT_EQ(StatusText(*window), U("パッケージが作成されていません。"));
    EXPECT_EQ(window->Project().ProjectPath(), project);
    EXPECT_EQ(window->Project().OutputDir(), "");
}

// The test run is a real child: a build ends it before the library is called, a run that ends
// by itself is reaped, and closing the window ends a running one.
TEST_F(ProductionTest, TestRunIsEndedByBuildsAndByTheWindow) {
    InstallLibrary();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    auto window = MakeWindow({SavedProject()});
    Trigger(*window, "actRun");
    const int first = window->TestProcess();
    ASSERT_TRUE(ProcessExists(first));
    EnvironmentScope watch("QV_FAKE_WATCH_PID", std::to_string(first).c_str());
    Trigger(*window, "actCompile");
    EXPECT_EQ(Builds().back()[2], "gone");
    EXPECT_EQ(window->TestProcess(), 0);

    Trigger(*window, "actRun");
    const int second = window->TestProcess();
    ASSERT_TRUE(ProcessExists(second));
    window.reset();
    EXPECT_FALSE(ProcessExists(second));
}

TEST_F(ProductionTest, FinishedTestRunIsReaped) {
    InstallLibrary();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    EnvironmentScope quick("QV_FAKE_PACKAGE_SLEEP", "0");
    auto window = MakeWindow({SavedProject()});
    Trigger(*window, "actRun");
    const int pid = window->TestProcess();
    ASSERT_GT(pid, 0);
    // A zombie still answers kill(pid, 0); a reaped child does not.
    EXPECT_TRUE(QTest::qWaitFor([pid] { return !ProcessExists(pid); }, 5000));
    Trigger(*window, "actKill");
    EXPECT_EQ(window->TestProcess(), 0);
}

// A compressor that takes its time: the window keeps working, a build given meanwhile runs, and
// a close request waits until the compressor has ended, then saves the settings as usual.
TEST_F(ProductionTest, WindowWorksWhileTheCompressorRunsAndClosesAfterIt) {
    InstallLibrary();
    InstallCompressor();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    EnvironmentScope slow("QV_FAKE_UPX_SLEEP", "2");
    auto window = MakeWindow({SavedProject()});
    bool visibleAfterClose = false;
    QTimer::singleShot(200, window.get(), [&] {
        Trigger(*window, "actCompile");
        window->close();
        visibleAfterClose = window->isVisible();
    });
    const auto start = std::chrono::steady_clock::now();
    Trigger(*window, "actCompress");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(Builds().size(), 2u);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(FileExists(SettingsFile()));
}

// The real compiler library builds the example; the test run is the real package, ended by actKill.
TEST_F(ProductionTest, RealLibraryBuildsTheExampleAndTheTestRunIsKilled) {
    InstallLibrary(std::string(QV_BIN_DIR) + "/libquorcomp.so");
    TProcessSeams seams;
    TScopedSeams scope(seams);
    const std::string project = SavedProject();
    auto window = MakeWindow({project});
    Trigger(*window, "actRun");
    EXPECT_EQ(StatusText(*window), U("コンパイル完了。"));
    const int pid = window->TestProcess();
    ASSERT_TRUE(ProcessExists(pid));
    struct stat st{};
    ASSERT_EQ(stat((Work() + "P/sample.run").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    Trigger(*window, "actKill");
    EXPECT_FALSE(ProcessExists(pid));
    EXPECT_EQ(window->TestProcess(), 0);
}

TEST_F(ProductionTest, RealLibraryWithAMissingOutputFolderReportsTheFailure) {
    InstallLibrary(std::string(QV_BIN_DIR) + "/libquorcomp.so");
    const std::string project = SavedProject();
    std::string text = Text(project);
    text.insert(text.find("outputdir=") + 10, Work() + "no/such/folder");
    WriteText(project, text);
    auto window = MakeWindow({project});
    Trigger(*window, "actCompile");
    EXPECT_NE(StatusText(*window), U("コンパイル完了。"));
    EXPECT_NE(StatusText(*window), U("コンパイル中です..."));
    EXPECT_TRUE(FileExists(project));
}

// The kind of package chosen in the menu gives the package name's extension, the compress-as
// dialog's file name, filter and default extension; the compressor gets its designed arguments
// and its result is checked as for every package.
TEST_F(ProductionTest, TargetGivesTheExtensionAndTheCompressAsDialog) {
    struct TCase {
        const char* Action;
        const char* Other;
        const char* Ext;
        const char* Filter;
        const char* DefaultExt;
    };
    const TCase cases[] = {
        {"actTargetWindows", "actTargetLinux", ".exe", "パッケージファイル(*.exe)|*.exe", "exe"},
        {"actTargetLinux", "actTargetWindows", ".run", "パッケージファイル(*.run)|*.run", "run"},
    };
    InstallLibrary();
    InstallCompressor();
    TProcessSeams seams;
    TScopedSeams scope(seams);
    const std::string dist = Work() + "dist/";
    ForceDirectories(dist);
    int folder = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action);
        std::remove(FLogFile.c_str());
        const std::string project = SavedProject("P" + std::to_string(++folder));
        auto window = MakeWindow({project});
        Trigger(*window, c.Action);
        EXPECT_TRUE(Action(*window, c.Action)->isChecked());
        EXPECT_FALSE(Action(*window, c.Other)->isChecked());
        Trigger(*window, "actCompile");
        ASSERT_EQ(Builds().size(), 1u);
        EXPECT_EQ(Builds()[0][1], ChangeFileExt(project, c.Ext));

        seams.ClearCalls();
        seams.PushSaveFile(QString::fromStdString(dist + "b.bin"));
        Trigger(*window, "actCompressAs");
        const auto dialogs = seams.CallsOf(TSeamKind::SaveFile);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].Args.value(2), QStringLiteral("sample") + c.Ext);
        EXPECT_EQ(dialogs[0].Args.value(3), U(c.Filter));
        EXPECT_EQ(dialogs[0].Args.value(5), QString::fromLatin1(c.DefaultExt));
        ASSERT_EQ(Builds().size(), 2u);
        EXPECT_EQ(Builds()[1][1], dist + "b" + c.Ext);
        EXPECT_EQ(CompressorArgs(), (std::vector<std::string>{"-9", dist + "b" + c.Ext}));
        EXPECT_EQ(StatusText(*window), U("圧縮完了。"));
    }
}

// The choice is kept in the settings file (a missing or unknown word is Windows), and never in
// the project file, which keeps exactly its keys.
TEST_F(ProductionTest, TargetIsKeptInTheSettingsFileOnly) {
    struct TCase {
        const char* Stored;  // nullptr: no settings file
        const char* Checked;
        const char* Choose;  // then chosen in the menu
        const char* Written;
    };
    const TCase cases[] = {
        {nullptr, "actTargetWindows", "actTargetLinux", "Linux"},
        {"PackageTarget=Linux", "actTargetLinux", "actTargetLinux", "Linux"},
        {"PackageTarget=linux", "actTargetLinux", "actTargetWindows", "Windows"},
        {"PackageTarget=Solaris", "actTargetWindows", "actTargetWindows", "Windows"},
        {"PackageTarget=", "actTargetWindows", "actTargetLinux", "Linux"},
    };
    InstallLibrary();
    std::vector<std::string> projectTexts;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored ? c.Stored : "no file");
        std::remove(SettingsFile().c_str());
        if (c.Stored) WriteText(SettingsFile(), std::string("[System]\r\n") + c.Stored + "\r\n");
        auto window = MakeWindow();
        EXPECT_TRUE(Action(*window, c.Checked)->isChecked());
        Trigger(*window, c.Choose);
        const std::string project = Work() + "t.ipp";
        window->SaveProject(project, false);
        projectTexts.push_back(Text(project));
        window->close();
        EXPECT_EQ(TIniFile(SettingsFile()).ReadString("System", "PackageTarget", "?"), c.Written);
    }
    for (const std::string& text : projectTexts) EXPECT_EQ(text, projectTexts.front());
    EXPECT_EQ(projectTexts.front().find("Linux"), std::string::npos);
}

// F9 on a Windows package: through Wine when it is found, else the Linux twin of the same
// project, built into the private folder and started; the status tells which one runs.
TEST_F(ProductionTest, WindowsTestRunGoesThroughWineOrTheLinuxTwin) {
    enum TStarted { None, ThroughWine, Twin };
    struct TCase {
        const char* Name;
        const char* Wine;    // what the search finds; "" none
        const char* Result;  // the compiler's code
        bool Earlier;        // a package of an earlier build is there
        size_t Builds;
        TStarted Started;
        const char* Status;
    };
    const TCase cases[] = {
        {"wine", "/opt/wine/bin/wine", "0", false, 1, ThroughWine, "Wineでパッケージを起動しました。"},
        {"no wine", "", "0", false, 2, Twin, "Wineが見つからないため、Linux版のパッケージを起動しました。"},
        {"failed build, wine", "/opt/wine/bin/wine", "4", true, 1, ThroughWine, "メインアイコンが見つかりません"},
        {"failed build, wine, no package", "/opt/wine/bin/wine", "4", false, 1, None, "パッケージを起動できませんでした。"},
        {"failed build, no wine", "", "4", true, 1, None, "メインアイコンが見つかりません"},
    };
    InstallLibrary();
    const std::string project = SavedProject();
    const std::string package = Work() + "P/sample.exe", twin = Private() + "linux/sample.run";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::remove(FLogFile.c_str());
        std::remove(package.c_str());
        if (c.Earlier) WriteText(package, "earlier package\n");
        EnvironmentScope result("QV_FAKE_COMPILE_RESULT", c.Result);
        FSeams.SetProgram("wine", c.Wine);
        {
            auto window = MakeWindow({project});
            Trigger(*window, "actTargetWindows");
            FSeams.ClearCalls();
            if (c.Started != None) FSeams.PushProcessStart(4242);
            Trigger(*window, "actRun");
            const auto searches = Calls(TSeamKind::FindProgram);
            ASSERT_EQ(searches.size(), 1u);
            EXPECT_EQ(searches[0].Args, (QStringList{QStringLiteral("wine"), QStringLiteral("/usr/lib/wine/wine64")}));
            const auto builds = Builds();
            ASSERT_EQ(builds.size(), c.Builds);
            EXPECT_EQ(builds[0][1], package);
            if (c.Builds == 2) {
                EXPECT_EQ(builds[1], (std::vector<std::string>{project, twin, "gone"}));
            }
            const auto starts = Calls(TSeamKind::StartProcess);
            ASSERT_EQ(starts.size(), c.Started == None ? 0u : 1u);
            if (c.Started == ThroughWine) {
                EXPECT_EQ(starts[0].Args.mid(1), (QStringList{U(c.Wine), QString::fromStdString(package)}));
            } else if (c.Started == Twin) {
                EXPECT_EQ(starts[0].Args.mid(1), QStringList{QString::fromStdString(twin)});
                EXPECT_TRUE(FileExists(twin));
                EXPECT_EQ(Find<TPackagePathField>(*window, "stbMainPackage")->Path(), package);
            }
            EXPECT_EQ(window->TestProcess(), c.Started == None ? 0 : 4242);
            EXPECT_EQ(StatusText(*window), U(c.Status));
        }
        EXPECT_FALSE(FileExists(twin)) << "the twin goes with the window";
    }
    // A Linux package starts as it is, with no search for Wine.
    auto window = MakeWindow({project});
    FSeams.ClearCalls();
    FSeams.PushProcessStart(4243);
    Trigger(*window, "actRun");
    EXPECT_TRUE(Calls(TSeamKind::FindProgram).empty());
    EXPECT_EQ(Calls(TSeamKind::StartProcess).at(0).Args.mid(1), QStringList{QString::fromStdString(Work() + "P/sample.run")});
}

}  // namespace
}  // namespace qv
