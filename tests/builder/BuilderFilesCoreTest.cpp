// Where the builder's builds write: the temporary copy lives in a folder only its user can
// enter, and what a build put there goes once no longer needed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "builder/core/TPackageBackup.h"
#include "builder/core/TTemporaryBuildFiles.h"
#include "platform/os/FileIO.h"
#include "platform/os/PrivateTempFolder.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TResourceUpdater.h"
#include "tests/support/PeTools.h"
#include "tests/text/CodePageScope.h"
#include "tests/text/TempFolder.h"

namespace qv {
namespace {

using test::EnvironmentScope;
using test::TempFolder;

// Fixture that points TMPDIR at a fresh folder and unsets XDG_RUNTIME_DIR for its lifetime, so
// MakePrivateTempFolder uses TMPDIR unless a test sets the runtime folder itself.
class PrivateTempFolderTest : public ::testing::Test {
protected:
    // The fixed name expected under TMPDIR: quorvane- followed by the effective user id, so uid
    // 1000 gives quorvane-1000.
    std::string Fixed() const { return FTemp.Path() + "/quorvane-" + std::to_string(::geteuid()); }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        // lstat rather than stat, so a symbolic link reports its own mode and not its target's;
        // only the permission bits are kept, and 0 means nothing is at the path.
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    // Members are built in declaration order, so FTemp exists before FTmpDir reads its path.
    TempFolder FTemp, FRuntime, FElsewhere;
    EnvironmentScope FTmpDir{"TMPDIR", FTemp.Path().c_str()};
    EnvironmentScope FRuntimeDir{"XDG_RUNTIME_DIR", nullptr};
};

TEST_F(PrivateTempFolderTest, MadeClosedToOthersAndFoundAgain) {
    ASSERT_EQ(MakePrivateTempFolder(), Fixed());
    EXPECT_EQ(Mode(Fixed()), 0700u);
    // A second call must find the folder the first call made rather than create another.
    EXPECT_EQ(MakePrivateTempFolder(), Fixed());
}

TEST_F(PrivateTempFolderTest, TheRuntimeFolderServesOnlyWhenItIsPrivate) {
    // A runtime folder that others may read (0755) is passed over in favour of TMPDIR; once it is
    // 0700, a quorvane folder inside it is used and is itself made 0700.
    EnvironmentScope runtime("XDG_RUNTIME_DIR", FRuntime.Path().c_str());
    ::chmod(FRuntime.Path().c_str(), 0755);
    EXPECT_EQ(MakePrivateTempFolder(), Fixed());
    ::chmod(FRuntime.Path().c_str(), 0700);
    EXPECT_EQ(MakePrivateTempFolder(), FRuntime.Path() + "/quorvane");
    EXPECT_EQ(Mode(FRuntime.Path() + "/quorvane"), 0700u);
}

// Someone got the fixed name first: whatever holds it is left alone and a new folder serves.
TEST_F(PrivateTempFolderTest, ATakenNameGivesANewFolderAndStaysUntouched) {
    // Each case occupies the fixed name in a way that must not be used: a symbolic link to another
    // folder, a folder anyone may write, or a plain file.
    const struct {
        const char* What;
        void (*Take)(const std::string& name, const std::string& elsewhere);
    } cases[] = {
        {"link to a folder", [](const std::string& n, const std::string& e) { ASSERT_EQ(::symlink(e.c_str(), n.c_str()), 0); }},
        {"folder open to all", [](const std::string& n, const std::string&) {
             // mkdir and then chmod, because the process umask can remove bits from the mode given
             // to mkdir.
             ASSERT_EQ(::mkdir(n.c_str(), 0700), 0);
             ::chmod(n.c_str(), 0777);
         }},
        {"file", [](const std::string& n, const std::string&) { WriteWholeFile(n, Bytes{1}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Clears whatever the previous case left at the fixed name; rm -rf removes a symbolic link
        // without following it.
        ASSERT_EQ(std::system(("rm -rf '" + Fixed() + "'").c_str()), 0);
        c.Take(Fixed(), FElsewhere.Path());
        const mode_t before = Mode(Fixed());
        const std::string folder = MakePrivateTempFolder();
        // The replacement folder's name must begin with the fixed name followed by a hyphen.
        ASSERT_EQ(folder.compare(0, Fixed().size() + 1, Fixed() + "-"), 0) << folder;
        EXPECT_TRUE(IsPrivateFolder(folder));
        // The occupied name keeps its mode, and the link's target stays 0700, so nothing was
        // changed through the link.
        EXPECT_EQ(Mode(Fixed()), before);
        EXPECT_EQ(Mode(FElsewhere.Path()), 0700u);
        ::rmdir(folder.c_str());
    }
}

TEST_F(PrivateTempFolderTest, BuildFilesGoWhenNoLongerUsedAndAllAtTheEnd) {
    const std::string outside = FElsewhere.Path() + "/mine.ico";
    WriteWholeFile(outside, Bytes{1});
    std::string folder;
    {
        TTemporaryBuildFiles files;
        folder = files.Folder() + "/";
        ASSERT_TRUE(ForceDirectories(folder + "icon"));
        for (const char* name : {"a.ipp", "icon/x.ico", "icon/y.ico", "b.ipp"}) WriteWholeFile(folder + name, Bytes{1});
        // Keep takes the files the latest build uses; files from an earlier Keep that are missing
        // from the new list are deleted, so a.ipp and icon/y.ico go while icon/x.ico stays.
        files.Keep({folder + "a.ipp", folder + "icon/x.ico", folder + "icon/y.ico", outside});
        // The outside path appears in both lists but is never tracked, so it is neither counted
        // nor deleted.
        files.Keep({folder + "b.ipp", folder + "icon/x.ico", outside});
        EXPECT_FALSE(FileExists(folder + "a.ipp"));
        EXPECT_FALSE(FileExists(folder + "icon/y.ico"));
        EXPECT_TRUE(FileExists(folder + "icon/x.ico"));
        EXPECT_TRUE(FileExists(folder + "b.ipp"));
        EXPECT_EQ(files.Files().size(), 2u) << "a file outside the folder is never taken over";
    }
    // Destroying TTemporaryBuildFiles deletes the files it still holds and then the folder itself.
    EXPECT_FALSE(DirectoryExists(folder)) << "emptied and removed when the builder ends";
    EXPECT_TRUE(FileExists(outside));
}


// What the compress check takes for a Windows package after the compressor: the compressor
// packs the data resources (the package information among them), so only a sound directory
// with the package icon can be asked for.
TEST(PackageBackupTest, AWindowsPackageReadsWhenItsDirectoryHoldsThePackageIcon) {
    // An empty path means no cross-compiled stub was built, and the test is skipped.
    const std::string stub = test::PeStubPath("plain.exe");
    if (stub.empty()) GTEST_SKIP() << "no MinGW cross compiler at build time";
    TempFolder folder;
    const Bytes group = {0, 0, 1, 0, 0, 0};
    const Bytes info = {'i', 'c', 'o', 'n', 'c', 'o', 'u', 'n', 't', '=', '0', '\r', '\n'};
    struct TCase {
        const char* Name;
        bool MainIcon, Info;
        // A nonzero CutTo truncates the written package to that many bytes, 200 here, which leaves
        // its headers incomplete.
        size_t CutTo;  // 0: whole
        bool Reads;
    } const cases[] = {
        {"built", true, true, 0, true},
        {"data packed by the compressor", true, false, 0, true},
        {"no package icon", false, true, 0, false},
        {"cut in its headers", true, true, 200, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string package = folder.Path() + "/p.exe";
        WriteWholeFile(package, ReadWholeFile(stub));
        auto updater = TResourceUpdater::Begin(package);
        ASSERT_TRUE(updater);
        if (c.MainIcon) updater->Update(ResId::Number(RT_GROUP_ICON), ResId::Name("MAINICON"), 1041, group.data(), group.size());
        if (c.Info) updater->Update(ResId::Number(RT_RCDATA), ResId::Name("ICONPACKINFO"), 1041, info.data(), info.size());
        // Each case starts from a fresh copy of the stub, so resources written by an earlier case
        // never carry over.
        ASSERT_TRUE(updater->End());
        if (c.CutTo) {
            Bytes bytes = ReadWholeFile(package);
            bytes.resize(c.CutTo);
            WriteWholeFile(package, bytes);
        }
        // Whether the package reads depends on the MAINICON icon group and an intact file, not on
        // the ICONPACKINFO data.
        EXPECT_EQ(TPackageBackup::ReadsAsPackage(package), c.Reads);
    }
}

}  // namespace
}  // namespace qv
