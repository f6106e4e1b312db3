// What the builder reads: only regular files, at once (a pipe, a device or a folder named as an
// input fails like a file that cannot be read), and only names inside the project's folder (a
// name that leaves it opens as a missing file, and a caption that would leave the icon folder is
// never written).
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "builder/TIconRow.h"
#include "builder/TLanguagePage.h"
#include "builder/TPackageInfoPage.h"
#include "common/PathEdit.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/qt/QtText.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/support/TestProject.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Find;
using test::StatusText;
using test::TestProject;
using Clock = std::chrono::steady_clock;

constexpr auto kAtOnce = std::chrono::seconds(1);

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Things that are no regular file, put where an input is expected.
struct TNonRegular {
    const char* What;
    std::function<void(const std::string& path)> Make;
};
const std::vector<TNonRegular>& NonRegularKinds() {
    static const std::vector<TNonRegular> kinds = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"/dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
        {"/dev/urandom", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/urandom", p.c_str()), 0); }},
        {"folder", [](const std::string& p) { ASSERT_TRUE(ForceDirectories(p)); }},
    };
    return kinds;
}

// What an opened project shows, to compare two opens.
QStringList Shown(TfrmBuilderMain& w) {
    QStringList shown{Find<QLineEdit>(w, "txtPackageTitle")->text(), StatusText(w),
                      QString::number(w.Project().Modified()), QString::number(w.Project().BannerImage().isNull()),
                      QString::number(w.Project().PackageIcon().GetEntry(0).Width)};
    QTreeWidget* list = Find<QTreeWidget>(w, "lvIcon");
    for (int i = 0; i < list->topLevelItemCount(); ++i) shown << list->topLevelItem(i)->text(0);
    QComboBox* languages = Find<QComboBox>(w, "tntcboLanguage");
    for (int i = 0; i < languages->count(); ++i) shown << languages->itemText(i);
    return shown;
}

TEST_F(BuilderWindowTest, NonRegularProjectInputsEndTheOpenAtOnce) {
    const char* inputs[] = {"demo.ipp",           "demo_iconpackinfo.txt", "demo_iconpacklang.txt",
                            "demo_lang0_sys.txt", "mainicon.ico",          "icon/a.ico",
                            "demo_bannerimage.png"};
    for (const TNonRegular& kind : NonRegularKinds()) {
        for (const std::string input : inputs) {
            SCOPED_TRACE(std::string(kind.What) + " as " + input);
            TestProject project;
            project.WriteDefault();
            project.Remove(input);
            kind.Make(project.Path(input));
            const auto start = Clock::now();
            auto w = MakeWindow({project.ProjectPath()});
            EXPECT_LT(Clock::now() - start, kAtOnce);
            EXPECT_TRUE(Calls(TSeamKind::ErrorBox).empty());
            if (input == "demo_bannerimage.png") {
                EXPECT_TRUE(w->Project().BannerImage().isNull());
                continue;
            }
            EXPECT_TRUE(w->Project().Modified());
            EXPECT_EQ(StatusText(*w), U("プロジェクトを一部しか読み込めませんでした。"));
        }
    }
}

// The package icon, banner and icon commands refuse such a file with their read error, at once.
TEST_F(BuilderWindowTest, NonRegularPicturesAreRefusedAtOnce) {
    auto w = MakeWindow();
    w->LoadBannerImage(std::string(QV_TEST_DATA) + "/valid/compiler/banner.png");
    const QImage banner = w->Project().BannerImage();
    const std::pair<const char*, std::function<void(const std::string&)>> commands[] = {
        {"banner", [&w](const std::string& p) { w->LoadBannerImage(p); }},
        {"package icon", [&w](const std::string& p) { w->LoadPackageIcon(p); }},
        {"icon row", [&w](const std::string& p) { w->AddIconFile(p); }},
    };
    int made = 0;
    for (const TNonRegular& kind : NonRegularKinds()) {
        for (const auto& [what, command] : commands) {
            SCOPED_TRACE(std::string(kind.What) + " as " + what);
            const std::string path = Work() + "input" + std::to_string(made++) + (what[0] == 'b' ? ".png" : ".ico");
            kind.Make(path);
            const auto start = Clock::now();
            EXPECT_THROW(command(path), EQVError);
            EXPECT_LT(Clock::now() - start, kAtOnce);
        }
    }
    EXPECT_EQ(w->Project().BannerImage(), banner);
    EXPECT_EQ(w->Project().PackageIcon().Count(), 3);
    EXPECT_EQ(Find<QTreeWidget>(*w, "lvIcon")->topLevelItemCount(), 0);
}

// The settings file is read and written at start and close; neither waits on it, and the window
// starts where it was designed.
TEST_F(BuilderWindowTest, NonRegularSettingsFileGivesTheDefaults) {
    for (const TNonRegular& kind : NonRegularKinds()) {
        SCOPED_TRACE(kind.What);
        std::filesystem::remove_all(ProgramDir() + "user");
        ForceDirectories(ProgramDir() + "user");
        kind.Make(SettingsFile());
        const auto start = Clock::now();
        auto w = MakeWindow();
        EXPECT_EQ(QRect(w->pos(), w->size()), QRect(100, 100, 742, 648));
        w->close();
        w.reset();
        EXPECT_LT(Clock::now() - start, kAtOnce);
        struct stat st {};
        ASSERT_EQ(::lstat(SettingsFile().c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "left as it was";
    }
}

// The project file lies in inner/ of a complete default set: each case names one companion file
// of the set outside inner/, and the open must end exactly as with a name of a file that is not
// there.
TEST_F(BuilderWindowTest, NamesLeavingTheProjectFolderOpenAsMissingFiles) {
    TestProject project;
    project.WriteDefault();
    const std::string inner = project.Path("inner/");
    ForceDirectories(inner);
    for (const auto& entry : std::filesystem::directory_iterator(project.Folder()))
        if (entry.path().filename() != "inner")
            std::filesystem::copy(entry.path(), inner + entry.path().filename().string(),
                                  std::filesystem::copy_options::recursive);
    const std::string root = project.Folder();
    struct TCase {
        const char* Key;  // in the project file, or "iconname0" in the information file
        const char* Inside;
        std::string Leaving;
    } cases[] = {
        {"iconpackinfo", "demo_iconpackinfo.txt", "../demo_iconpackinfo.txt"},
        {"iconpacklang", "demo_iconpacklang.txt", "..\\demo_iconpacklang.txt"},
        {"mainicon", "mainicon.ico", root + "mainicon.ico"},
        {"bannerimage", "demo_bannerimage.png", "icon/../../demo_bannerimage.png"},
        {"versioninfo", "demo_versioninfo.bin", "../../../../../../../../../.." + root + "demo_versioninfo.bin"},
        {"iconname0", "a.ico", "..\\..\\icon\\a.ico"},  // looked for as icon\..\..\icon\a.ico first
    };
    const auto openWith = [&](const std::string& key, const std::string& value) {
        std::vector<std::string> lines = TestProject::DefaultProjectLines();
        std::vector<std::string> info = TestProject::DefaultInfoLines();
        std::string text, infoText;
        for (std::string& line : lines) text += (line.rfind(key + "=", 0) == 0 ? key + "=" + value : line) + "\r\n";
        for (std::string& line : info) infoText += (line.rfind(key + "=", 0) == 0 ? key + "=" + value : line) + "\r\n";
        project.WriteText("inner/demo.ipp", text);
        project.WriteText("inner/demo_iconpackinfo.txt", infoText);
        auto w = MakeWindow({inner + "demo.ipp"});
        // Whether the builder sees a version file, which it reads only when saving.
        return Shown(*w) << QString::number(FileExists(ExtractFilePath(w->Project().ProjectPath()) + w->Project().VersionInfoFile()));
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        const QStringList missing = openWith(c.Key, "not_there.bin");
        EXPECT_NE(openWith(c.Key, c.Inside), missing) << "the file matters";
        EXPECT_EQ(openWith(c.Key, c.Leaving), missing);
    }
    EXPECT_TRUE(Calls(TSeamKind::ErrorBox).empty());
}

// A caption typed in place names a file inside the icon folder; one that reaches out of it makes
// the save fail there, and nothing is written outside.
TEST_F(BuilderWindowTest, CaptionsLeavingTheIconFolderAreNeverWritten) {
    auto w = MakeWindow();
    w->AddIconFile(WriteIcon("a.ico", {{16, 32, 0xFF0000}}));
    ForceDirectories(Work() + "P/icon");
    for (const char* caption : {"../a.ico", "..", "/tmp/a.ico", "x/../../a.ico"}) {
        SCOPED_TRACE(caption);
        TIconRow::At(*Find<QTreeWidget>(*w, "lvIcon"), 0)->setText(0, QString::fromUtf8(caption));
        EXPECT_THROW(w->SaveProject(Work() + "P/p.ipp", false), EFCreateError);
        EXPECT_FALSE(FileExists(Work() + "P/a.ico"));
        EXPECT_FALSE(FileExists(Work() + "P/p_iconpackinfo.txt"));
    }
}

}  // namespace
}  // namespace qv
