/*
 * Checks the platform lookups for the desktop folder, temporary folder, login user, host name and
 * program folder. DesktopDirFromUserDirs is tested as a pure parser, taking user-dirs text and a
 * home path. The SystemInfoEnv fixture points HOME at a scratch tree and clears XDG_CONFIG_HOME,
 * so GetDesktopDirectory and GetTempDirectory see only what each test creates. It restores every
 * variable it saved and deletes the tree afterwards. The last test compares results with
 * independent sources: the `id -un` command and the kernel's hostname file.
 */
#include "platform/os/SystemInfo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/os/FileIO.h"

namespace qv {
namespace {

// One parser input and the desktop path it should give for home "/home/u"; an empty Expected means
// no usable entry.
struct TUserDirsCase {
    const char* Text;
    const char* Expected;
};

// Trailing slashes are trimmed, a later entry beats an earlier one, and escaped quotes are
// unescaped. An entry that resolves to home itself, is relative, is unquoted, is unterminated, or
// uses another key gives "".
TEST(SystemInfo, DesktopEntryOfUserDirs) {
    const TUserDirsCase cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u/Desktop"},
        {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n  XDG_DESKTOP_DIR=\"$HOME/デスクトップ/\"\n",
         "/home/u/デスクトップ"},
        {"XDG_DESKTOP_DIR=\"/data/desk/\"", "/data/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"\n", "/home/u/b"},  // last wins
        {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"", "/home/u/My \"Desk\""},
        {"#XDG_DESKTOP_DIR=\"$HOME/Desktop\"", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/\"", ""},        // the home folder itself: disabled
        {"XDG_DESKTOP_DIR=\"$HOME\"", ""},
        {"XDG_DESKTOP_DIR=\"/home/u\"", ""},
        {"XDG_DESKTOP_DIR=\"$HOMEDIR/x\"", ""},
        {"XDG_DESKTOP_DIR=\"Desktop\"", ""},       // relative
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop", ""},   // no closing quotation mark
        {"XDG_DESKTOP_DIR=$HOME/Desktop", ""},     // not quoted
        {"XDG_DESKTOP_DIRS=\"$HOME/Desktop\"", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", ""},
        {"", ""},
    };
    for (const TUserDirsCase& c : cases)
        EXPECT_EQ(DesktopDirFromUserDirs(c.Text, "/home/u"), c.Expected) << c.Text;
    // Without a home path a $HOME-based entry cannot be resolved, so the result is empty.
    EXPECT_EQ(DesktopDirFromUserDirs("XDG_DESKTOP_DIR=\"$HOME/Desktop\"", ""), "");
}

// Points HOME, XDG_CONFIG_HOME and TMPDIR at a scratch folder for one test.
class SystemInfoEnv : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array rather than a
    // literal. Save runs before any setenv so the original values are captured. TMPDIR is only
    // saved here; tests change it and TearDown puts it back.
    void SetUp() override {
        char pattern[] = "/tmp/qvsysinfoXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        FRoot = pattern;
        Save("HOME");
        Save("XDG_CONFIG_HOME");
        Save("TMPDIR");
        setenv("HOME", FRoot.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    // A variable that was absent is unset rather than set to "", so later tests see the same
    // environment as before. The scratch folder is removed through the shell, and a non-zero
    // status fails the test.
    void TearDown() override {
        for (const auto& saved : FSaved) {
            if (saved.second.first) setenv(saved.first.c_str(), saved.second.second.c_str(), 1);
            else unsetenv(saved.first.c_str());
        }
        std::string command = "rm -rf '" + FRoot + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    // Stores whether the variable existed as well as its value, because an unset variable and an
    // empty one are restored differently.
    void Save(const char* name) {
        const char* value = std::getenv(name);
        FSaved.push_back({name, {value != nullptr, value ? value : ""}});
    }
    // Creates the config folder and its parents first, so the file can be written into it.
    void WriteUserDirs(const std::string& configDir, const std::string& text) {
        ASSERT_TRUE(ForceDirectories(configDir));
        WriteWholeFile(configDir + "/user-dirs.dirs", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

    std::string FRoot;
    // Name, then (was set, old value), in the order Save was called.
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> FSaved;
};

// The steps build on each other: each one relies on the folders and files the earlier steps
// created.
TEST_F(SystemInfoEnv, DesktopFolderOnlyWhenItExists) {
    EXPECT_EQ(GetDesktopDirectory(), "");  // neither a user-dirs entry nor ~/Desktop

    ASSERT_TRUE(ForceDirectories(FRoot + "/Desktop"));
    EXPECT_EQ(GetDesktopDirectory(), FRoot + "/Desktop");

    // The configured folder wins over ~/Desktop, and only counts while it exists.
    WriteUserDirs(FRoot + "/.config", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    // The configured folder does not exist yet, and the result is "" even though ~/Desktop exists;
    // there is no fallback once an entry is configured.
    EXPECT_EQ(GetDesktopDirectory(), "");
    ASSERT_TRUE(ForceDirectories(FRoot + "/Schreibtisch"));
    EXPECT_EQ(GetDesktopDirectory(), FRoot + "/Schreibtisch");

    // $XDG_CONFIG_HOME moves the file; a relative one is ignored.
    WriteUserDirs(FRoot + "/cfg", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    setenv("XDG_CONFIG_HOME", (FRoot + "/cfg").c_str(), 1);
    EXPECT_EQ(GetDesktopDirectory(), FRoot + "/Desktop");
    // A relative XDG_CONFIG_HOME is ignored, so the lookup goes back to $HOME/.config and its
    // Schreibtisch entry.
    setenv("XDG_CONFIG_HOME", "cfg", 1);
    EXPECT_EQ(GetDesktopDirectory(), FRoot + "/Schreibtisch");
}

// An empty TMPDIR counts as unset. Trailing slashes are trimmed ("root//" becomes "root"), but "/"
// alone is kept.
TEST_F(SystemInfoEnv, TempFolderFromTmpdir) {
    unsetenv("TMPDIR");
    EXPECT_EQ(GetTempDirectory(), "/tmp");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(GetTempDirectory(), "/tmp");
    setenv("TMPDIR", (FRoot + "//").c_str(), 1);
    EXPECT_EQ(GetTempDirectory(), FRoot);
    setenv("TMPDIR", "/", 1);
    EXPECT_EQ(GetTempDirectory(), "/");
}

// Runs the command through the shell and collects its output in 256-byte fgets chunks. Trailing
// CR/LF is stripped so the result compares equal to a bare name. If the command cannot be started,
// the result is "".
std::string CommandOutput(const char* command) {
    std::string out;
    if (FILE* pipe = popen(command, "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// GetProgramDir must end in '/', so appending the test binary's name gives an existing file.
TEST(SystemInfo, UserComputerAndProgramFolder) {
    EXPECT_EQ(GetLoginUserName(), CommandOutput("id -un"));
    std::ifstream hostFile("/proc/sys/kernel/hostname");
    std::string host;
    std::getline(hostFile, host);
    EXPECT_EQ(GetComputerName(), host);

    const std::string dir = GetProgramDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(FileExists(dir + "qt_services_test"));
}

}  // namespace
}  // namespace qv
