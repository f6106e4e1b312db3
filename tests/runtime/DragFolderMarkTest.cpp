// The marks in drag folders and the removal, at start, of the folders that runs no longer
// running left behind: only marked folders of this user, directly inside the temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/os/FileIO.h"
#include "platform/os/ProcessIdentity.h"
#include "runtime/TDragFolderMark.h"
#include "tests/text/TempFolder.h"

namespace qv::test {
namespace {

void WriteText(const std::string& path, const std::string& text) { WriteWholeFile(path, Bytes(text.begin(), text.end())); }

TEST(ProcessIdentity, NamesARunningProcessByItsIdAndStart) {
    const std::string own = OwnProcessIdentity();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.rfind(std::to_string(::getpid()) + " ", 0), 0u);
    EXPECT_TRUE(ProcessIdentityRuns(own));
    // The same id with another start is another process: the id was taken again.
    EXPECT_FALSE(ProcessIdentityRuns(std::to_string(::getpid()) + " 1"));
    for (const char* bad : {"", "x", "0 5", "-3 5", "999999999 1", "99999999999999 1"})
        EXPECT_FALSE(ProcessIdentityRuns(bad)) << bad;
}

TEST(DragFolderMark, AStartRemovesOnlyTheMarkedFoldersOfEndedRuns) {
    TempFolder temp;
    const std::string parent = temp.Path() + "/tmp/";
    ForceDirectories(parent);
    const std::string mark = TDragFolderMark::kFileName;
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> make;
        bool removed;
    } cases[] = {
        {"marked by an ended run", [&](const std::string& f) { WriteText(f + "/" + mark, "quorvex-drag 999999999 1\n"); }, true},
        {"marked by a run whose id was reused",
         [&](const std::string& f) { WriteText(f + "/" + mark, "quorvex-drag " + std::to_string(::getpid()) + " 1\n"); },
         true},
        {"marked by this run", [&](const std::string& f) { ASSERT_TRUE(TDragFolderMark::Write(f)); }, false},
        {"without a mark", [](const std::string&) {}, false},
        {"a mark of another form", [&](const std::string& f) { WriteText(f + "/" + mark, "999999999 1\n"); }, false},
        {"a mark that is a folder", [&](const std::string& f) { ForceDirectories(f + "/" + mark); }, false},
        {"a mark that is a link",
         [&](const std::string& f) {
             WriteText(parent + "elsewhere", "quorvex-drag 999999999 1\n");
             std::filesystem::create_symlink(parent + "elsewhere", f + "/" + mark);
         },
         false},
    };
    for (const Case& c : cases) {
        ForceDirectories(parent + c.name);
        WriteText(parent + c.name + "/icon.ico", "x");
        c.make(parent + c.name);
    }
    // A link to a marked folder is not followed, and a marked file is no folder.
    ForceDirectories(temp.Path() + "/target");
    WriteText(temp.Path() + "/target/" + mark, "quorvex-drag 999999999 1\n");
    std::filesystem::create_directory_symlink(temp.Path() + "/target", parent + "link");

    EXPECT_EQ(TDragFolderMark::RemoveLeftBehind(parent), 2);
    for (const Case& c : cases) EXPECT_EQ(DirectoryExists(parent + c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(parent + "link"));
    EXPECT_TRUE(FileExists(temp.Path() + "/target/" + mark));
    EXPECT_EQ(TDragFolderMark::RemoveLeftBehind(temp.Path() + "/missing"), 0);
}

}  // namespace
}  // namespace qv::test
