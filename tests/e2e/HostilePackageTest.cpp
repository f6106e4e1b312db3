// A hostile package met by a recipient: built by the command-line compiler from a project whose
// package name and output name try to reach other folders, and run as its own process that copies
// its icons into a destination where links have been planted under the icons' names. Nothing
// outside the chosen folder may change: the folder around it is walked before and after.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "icon/TQVIcon.h"
#include "platform/os/FileIO.h"
#include "platform/io/TMemoryStream.h"
#include "tests/support/CompressedRun.h"
#include "tests/support/PlantedLinks.h"
#include "tests/support/TestCommand.h"
#include "tests/support/TestProject.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::RunCommandLine;
using test::ShellQuoted;
using test::TestProject;

// Every entry under root except those under skip: its kind, a file's size and hash, and
// its target for a link (never followed).
std::map<std::string, std::string> Walk(const std::string& root, const std::string& skip) {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string path = it->path();
        if (path == skip) {
            it.disable_recursion_pending();
            continue;
        }
        const fs::file_status status = it->symlink_status();
        std::string& seen = entries[path];
        if (fs::is_symlink(status))
            seen = "link " + fs::read_symlink(it->path()).string();
        else if (fs::is_directory(status))
            seen = "folder";
        else {
            const Bytes data = ReadWholeFile(path);
            seen = "file of " + std::to_string(data.size()) + " bytes, hash " +
                   std::to_string(std::hash<std::string>()(std::string(data.begin(), data.end())));
        }
    }
    return entries;
}

Bytes ContainerBytes(const Bytes& iconFile) {
    TQVIcon icon;
    TMemoryStream in;
    in.Write(iconFile.data(), iconFile.size());
    in.SetPosition(0);
    icon.LoadFromStream(in);
    TMemoryStream out;
    icon.SaveToStream(out);
    return out.TakeData();
}

TEST(HostilePackageTest, ACopyIntoAFolderWithPlantedLinksWritesNothingOutsideIt) {
    TestProject project;
    project.WriteDefault();
    project.WriteFile("icon/c.ico", TestProject::Fixture("one.ico"));
    project.WriteFile("icon/d.ico", TestProject::Fixture("main3.ico"));
    std::vector<std::string> info = TestProject::InfoLinesForIcons({"a.ico", "b.ico", "c.ico", "d.ico"});
    info[0] = "packname=../../x";
    project.WriteInfo(info);
    const std::string work = project.Folder();
    const std::string programDir = work + "a/b/";
    ForceDirectories(programDir);
    const std::string package = programDir + "-x $(touch pwned) '..' ;.run";
    const std::string compress = test::CompressedPackagesRun() ? "--compress " : "";
    const test::TCommandOutcome built = RunCommandLine(std::string(QV_BIN_DIR) + "/quorcomp " + compress +
                                                       ShellQuoted(project.ProjectPath()) + " " + ShellQuoted(package) + " 2>&1");
    ASSERT_EQ(built.Status, 0) << built.Output;

    const std::string dest = work + "dest";
    const std::string outside = work + "outside/";
    ForceDirectories(dest);
    ForceDirectories(outside);
    ForceDirectories(work + "tmp");
    // Made beforehand, so that the window system's own folder is not one of the changes.
    ASSERT_EQ(::mkdir((work + "runtime").c_str(), 0700), 0);
    WriteWholeFile(outside + "kept.ico", Bytes{'o', 'l', 'd'});
    const auto planted =
        test::PlantedLinkTargets({"a.ico", "b.ico", "c.ico", "d.ico"}, outside, outside + "kept.ico", work + "missing/deeper/c");
    for (const auto& [name, target] : planted) ASSERT_EQ(::symlink(target.c_str(), (dest + "/" + name).c_str()), 0);
    const auto before = Walk(work, dest);

    const test::TCommandOutcome shown = RunCommandLine(
        "cd " + ShellQuoted(work) + " && TMPDIR=" + ShellQuoted(work + "tmp") + " XDG_RUNTIME_DIR=" + ShellQuoted(work + "runtime") +
        " QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QUORVEX_REPORT_SHOWN=1 QUORVEX_COPY_TO=" + ShellQuoted(dest + "/") +
        " " + ShellQuoted(package));
    ASSERT_EQ(shown.Status, 0) << shown.Output;
    EXPECT_EQ(Walk(work, dest), before) << shown.Output;
    EXPECT_NE(shown.Output.find("\ncopy_start: " + programDir + ".._.._x/\n"), std::string::npos) << shown.Output;
    EXPECT_NE(shown.Output.find("\nopened: " + dest + "/\n"), std::string::npos) << shown.Output;
    EXPECT_EQ(shown.Output.find("error:"), std::string::npos) << shown.Output;

    // Every planted link was asked about, answered Yes, and replaced by the icon itself.
    const char* sources[] = {"five.ico", "two.ico", "one.ico", "main3.ico"};
    for (int i = 0; i < 4; ++i) {
        const std::string file = dest + "/" + planted[i].first;
        SCOPED_TRACE(file);
        struct stat st {};
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(ReadWholeFile(file), ContainerBytes(TestProject::Fixture(sources[i])));
    }
    size_t questions = 0;
    for (size_t at = shown.Output.find("\nquestion: "); at != std::string::npos;
         at = shown.Output.find("\nquestion: ", at + 1))
        ++questions;
    EXPECT_EQ(questions, 4u) << shown.Output;
}

}  // namespace
}  // namespace qv
