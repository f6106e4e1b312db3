/*
 * Tests the path string helpers, with '/' as the only delimiter. They cover adding a delimiter,
 * splitting a path into folder, name and extension, turning stored backslash names into
 * project-relative paths that may not leave the project folder, and recovering the stored letter
 * case of existing paths. The CodePageScope blocks set the multibyte code page, so that a trailing
 * byte equal to a backslash inside a double-byte character stays part of that character. The
 * LongNames fixture builds a real MixedCase/file.TXT in a temporary folder and restores the
 * working folder after tests that change it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "common/PathEdit.h"
#include "platform/os/FileIO.h"
#include "tests/text/CodePageScope.h"
#include "tests/text/TempFolder.h"

namespace qv {
namespace {

TEST(PathEdit, AppendBackslashAddsExactlyOneDelimiter) {
    struct Case {
        const char *in, *out;
    } cases[] = {{"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"", "/"}, {"/", "/"}, {"icon", "icon/"}, {"a\\", "a\\/"}};
    for (const Case& c : cases) EXPECT_EQ(AppendBackslash(c.in), c.out) << c.in;
}

TEST(PathEdit, FolderAndFileNameParts) {
    struct Case {
        const char *path, *filePath, *fileDir, *fileName, *ext;
    } cases[] = {
        {"/a/b.txt", "/a/", "/a", "b.txt", ".txt"},
        {"/a/", "/a/", "/a", "", ""},
        {"/a", "/", "/", "a", ""},
        {"/", "/", "/", "", ""},
        {"//", "//", "//", "", ""},
        {"a", "", "", "a", ""},
        {"a/b/c", "a/b/", "a/b", "c", ""},
        {"a//b", "a//", "a", "b", ""},
        {"x.d/name", "x.d/", "x.d", "name", ""},
        {"p.tar.gz", "", "", "p.tar.gz", ".gz"},
        {"", "", "", "", ""},
    };
    // ExtractFilePath keeps the trailing delimiter. ExtractFileDir drops every trailing delimiter
    // unless only delimiters remain, so "a//b" gives "a" while "//" stays. The extension comes
    // from the last dot of the name part only, so "x.d/name" has none.
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.path), c.filePath) << c.path;
        EXPECT_EQ(ExtractFileDir(c.path), c.fileDir) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    }
    // ChangeFileExt replaces only the last extension, appends one where there is none, and removes
    // it when given an empty one.
    EXPECT_EQ(ChangeFileExt("/p/newpackage.ipp", ".run"), "/p/newpackage.run");
    EXPECT_EQ(ChangeFileExt("/p.d/newpackage", ".run"), "/p.d/newpackage.run");
    EXPECT_EQ(ChangeFileExt("/p/a.b.ipp", ""), "/p/a.b");
    EXPECT_TRUE(IsPathRoot("/"));
    EXPECT_TRUE(IsPathRoot("//"));
    EXPECT_FALSE(IsPathRoot(""));
    EXPECT_FALSE(IsPathRoot("/a"));
}

TEST(PathEdit, RelativeProjectNamesTakeBackslashesAsDelimiters) {
    {
        test::CodePageScope scope("UTF-8");
        EXPECT_EQ(NormalizeRelativeName("icon\\sub\\a.ico"), "icon/sub/a.ico");
        EXPECT_EQ(NormalizeRelativeName("icon/"), "icon/");
        EXPECT_EQ(NormalizeRelativeName("\xE8\xA1\xA8\\x"), "\xE8\xA1\xA8/x");
    }
    test::CodePageScope scope("CP932");
    // 表 is 95 5C: its second byte is no delimiter.
    EXPECT_EQ(NormalizeRelativeName("\x95\x5C\\x\\\x95\x5C"), "\x95\x5C/x/\x95\x5C");
    EXPECT_EQ(NormalizeRelativeName("a\\b"), "a/b");
}

TEST(PathEdit, ProjectNamesStayInsideTheProjectFolder) {
    test::CodePageScope utf8("UTF-8");
    struct Case {
        const char* name;
        const char* path;  // nullptr: the name leaves the folder
    } cases[] = {
        {"a.txt", "/p/a.txt"},
        {"icon\\a.ico", "/p/icon/a.ico"},
        {"icon\\", "/p/icon/"},
        {"./x//y/../z", "/p/x/z"},
        {"sub/..", "/p/"},
        {"", "/p/"},
        {"..", nullptr},
        {"../p/a.txt", nullptr},  // back in by name, but it went above the folder on the way
        {"..\\..\\..\\etc\\passwd", nullptr},
        {"a/../../b", nullptr},
        {"/etc/passwd", nullptr},
        {"\\etc\\passwd", nullptr},
        {"..a/b..", "/p/..a/b.."},
    };
    for (const Case& c : cases) {
        // '.', empty parts and '..' are folded. Any step above "/p", or a name starting with
        // either delimiter, gives no path. Names such as "..a" and "b.." are ordinary parts.
        const std::optional<std::string> path = ProjectFilePath("/p", c.name);
        if (c.path)
            EXPECT_EQ(path.value_or("(leaves)"), c.path) << c.name;
        else
            EXPECT_FALSE(path) << c.name << " -> " << *path;
    }
    test::CodePageScope cp932("CP932");
    // The second byte of 表 (95 5C) is no delimiter, so this is one name and no "..".
    EXPECT_EQ(ProjectFilePath("/p/", "..\x95\x5C").value_or(""), "/p/..\x95\x5C");
}

class LongNames : public testing::Test {
protected:
    void SetUp() override {
        // The stored case, MixedCase and file.TXT, is what the expansions must return whatever
        // case is asked for.
        ASSERT_EQ(mkdir((FDir + "/MixedCase").c_str(), 0777), 0);
        WriteWholeFile(FDir + "/MixedCase/file.TXT", Bytes{1});
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // The working folder is saved so that TearDown can return to it after tests that chdir
        // into the temporary folder.
        FOldCwd = cwd;
    }
    void TearDown() override { ASSERT_EQ(chdir(FOldCwd.c_str()), 0); }
    test::TempFolder FFolder;
    // FFolder is declared above this member and is therefore constructed first, so its Path is
    // ready here.
    const std::string FDir = FFolder.Path();
    std::string FOldCwd;
};

TEST_F(LongNames, AbsolutePathsKeepStoredNamesAndLoseMissingOnes) {
    const std::string& d = FDir;
    struct Case {
        std::string in, longPath, longFileName;
    } cases[] = {
        {d + "/MixedCase/file.TXT", d + "/MixedCase/file.TXT", d + "/MixedCase/file.TXT"},
        {d + "/MixedCase", d + "/MixedCase", d + "/MixedCase"},
        {d + "/MixedCase/", d + "/MixedCase/", d + "/MixedCase"},  // the final delimiter goes
        {d + "/MixedCase/nothere", d + "/MixedCase/", d + "/MixedCase/"},
        {d + "/nothere/file.TXT", d + "/", d + "/"},
        {d + "//MixedCase", d + "/MixedCase", d + "/MixedCase"},
        {"/", "/", "/"},
        {"//", "//", "//"},
        {"", "", ""},
    };
    // ExpandLongPath keeps the existing leading part, ending in a delimiter where a missing part
    // was cut, and keeps a trailing delimiter as given. ExpandLongFileName also drops that
    // trailing delimiter. Doubled delimiters collapse, except in a path made only of delimiters.
    for (const Case& c : cases) {
        EXPECT_EQ(ExpandLongPath(c.in), c.longPath) << c.in;
        EXPECT_EQ(ExpandLongFileName(c.in), c.longFileName) << c.in;
    }
    // FindLongName gives the stored name of an existing last part only. A trailing delimiter, a
    // missing part or the root give an empty string.
    EXPECT_EQ(FindLongName(d + "/MixedCase"), "MixedCase");
    EXPECT_EQ(FindLongName(d + "/MixedCase/"), "");
    EXPECT_EQ(FindLongName(d + "/nothere"), "");
    EXPECT_EQ(FindLongName("/"), "");
}

TEST_F(LongNames, OtherLetterCaseFindsTheStoredNameOnlyWhereTheFileSystemFindsIt) {
    const std::string asked = FDir + "/mixedcase/FILE.txt";
    struct stat st {};
    // lstat on the lower-case folder tells whether this file system ignores letter case, so the
    // expectation follows what the file system finds.
    if (lstat((FDir + "/mixedcase").c_str(), &st) == 0) {
        EXPECT_EQ(ExpandLongFileName(asked), FDir + "/MixedCase/file.TXT");  // a case-blind file system
    } else {
        EXPECT_EQ(ExpandLongFileName(asked), FDir + "/");  // here other case names another, missing folder
    }
}

TEST_F(LongNames, RelativePathsStayRelative) {
    // Relative inputs resolve against the working folder, which TearDown restores afterwards.
    ASSERT_EQ(chdir(FDir.c_str()), 0);
    struct Case {
        const char *in, *longFileName;
    } cases[] = {
        {"MixedCase/file.TXT", "MixedCase/file.TXT"},
        {"MixedCase", "MixedCase"},
        {"MixedCase/", "MixedCase"},
        {"MixedCase/nothere", "MixedCase/"},
        {"./MixedCase/../MixedCase/file.TXT", "./MixedCase/../MixedCase/file.TXT"},
        {"nothere", ""},
        {"nothere/file.TXT", ""},
    };
    // A missing first part leaves nothing. '.' and '..' are kept as written, not folded.
    for (const Case& c : cases) EXPECT_EQ(ExpandLongFileName(c.in), c.longFileName) << c.in;
    EXPECT_EQ(ExpandLongPath("MixedCase/file.TXT"), "MixedCase/file.TXT");
}

TEST_F(LongNames, PathsOfAnyLengthEnd) {
    std::string absolute = FDir + "/nothere";
    std::string relative = "nothere";
    // 50000 "/a" parts make a path of over 100000 characters, far beyond PATH_MAX. The result is
    // still cut at the first missing part, nothere.
    for (int i = 0; i < 50000; ++i) {
        absolute += "/a";
        relative += "/a";
    }
    EXPECT_EQ(ExpandLongFileName(absolute), FDir + "/");
    EXPECT_EQ(ExpandLongPath(absolute + "/"), FDir + "/");
    ASSERT_EQ(chdir(FDir.c_str()), 0);
    EXPECT_EQ(ExpandLongFileName(relative), "");
    // A path made only of delimiters is returned unchanged at any length.
    EXPECT_EQ(ExpandLongFileName(std::string(100000, '/')), std::string(100000, '/'));
}

}  // namespace
}  // namespace qv
