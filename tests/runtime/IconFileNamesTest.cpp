// Names under which icons leave a package: which icon names may be written, and the drag folder
// that is always new and always directly inside the temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/PathEdit.h"
#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"
#include "runtime/IconFileNames.h"

namespace qv::test {
namespace {

// IsPlainFileName accepts one path component that is not "." or "..". Leading dots, blanks and a
// backslash are allowed. It rejects an empty name, any slash (including a trailing one) and an
// embedded NUL. The NUL case is built with an explicit length of 3, because a C string would end
// at the NUL.
TEST(IconFileNamesTest, OnlyAPlainFileNameMayBeWritten) {
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {
        {"a.ico", true}, {"..a.ico", true}, {"a b.ico", true}, {"a\\b.ico", true}, {"", false},
        {".", false},    {"..", false},     {"../a.ico", false}, {"/a.ico", false}, {"a/", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

// Repeat joins copies of a piece to make long runs of multi-byte characters; a count of zero or
// less gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Per the expected stems, slashes and NULs become underscores, "." and ".." get a leading
// underscore, and the result is cut to at most max bytes, never mid-character. Each ä is two
// bytes, so 150 of them are 300 bytes, and 255 would end inside the 128th; 127 (254 bytes) remain.
// With "x" and 246, 1 + 2*122 = 245 fits, but 123 would need 247. With three-byte characters and
// 10, 1 + 3*3 = 10 fits exactly.
TEST(IconFileNamesTest, TheFolderStemIsOneComponentThatFitsAndIsCutBetweenCharacters) {
    const std::string ae = "\xC3\xA4";  // ä in UTF-8
    struct Case {
        std::string name;
        size_t max;
        std::string stem;
    } cases[] = {
        {"Icons", 255, "Icons"},
        {"../../etc/x", 255, ".._.._etc_x"},
        {"/abs", 255, "_abs"},
        {"a/b", 255, "a_b"},
        {"..", 255, "_.."},
        {".", 255, "_."},
        {"", 255, ""},
        {std::string("a\0b", 3), 255, "a_b"},
        {std::string(300, 'n'), 255, std::string(255, 'n')},
        {Repeat(ae, 150), 255, Repeat(ae, 127)},  // 255 would split the 128th character
        {"x" + Repeat(ae, 150), 246, "x" + Repeat(ae, 122)},
        {"x" + Repeat("\xE3\x82\xA2", 100), 10, "x" + Repeat("\xE3\x82\xA2", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeFolderStem(c.name, c.max), c.stem) << c.name;
}

// mkdtemp fills in the XXXXXX in place and creates the folder, so the pattern must be a writable
// array. TearDown removes the folder with all its contents.
class NumberedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qvnumberedXXXXXX";
        // If the folder cannot be made, the test stops here, before FRoot is used.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        FRoot = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(FRoot); }
    std::string FRoot;
};

// Hostile pack names must not climb out of FRoot. Each name must be the sanitised stem followed
// only by decimal digits below 0x0FFFFFFF.
TEST_F(NumberedFolderTest, EachFolderIsNewAndDirectlyInsideTheTemporaryFolder) {
    std::set<std::string> made;
    for (const std::string& pack : {std::string("Pack"), std::string("../up"), std::string(".."), std::string("a/b")}) {
        const std::string folder = MakeNewNumberedFolder(FRoot, pack);
        ASSERT_FALSE(folder.empty()) << pack;
        // ExtractFilePath keeps the trailing separator, so FRoot is compared with one appended.
        EXPECT_EQ(ExtractFilePath(folder), AppendBackslash(FRoot)) << pack;
        const std::string name = ExtractFileName(folder);
        const std::string stem = SafeFolderStem(pack);
        ASSERT_EQ(name.compare(0, stem.size(), stem), 0) << name;
        const std::string number = name.substr(stem.size());
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << name;
        EXPECT_LT(std::stoull(number), 0x0FFFFFFFull);
        EXPECT_TRUE(DirectoryExists(folder));
        // insert's second member is false when the path is already in the set, which would mean a
        // folder was returned twice.
        EXPECT_TRUE(made.insert(folder).second) << "a folder was taken twice";
    }
    // Same stem again: still a new folder each time, never an existing one.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(made.insert(MakeNewNumberedFolder(FRoot, "Pack")).second);
}

// The working directory changes so "rel/tmp" resolves under FRoot. It is restored before any
// assertion can end the test early. The result must still be absolute. The long stem is shortened
// so that stem plus number fit kMaxFileNameBytes, and the first 244 bytes (122 whole ä) must
// survive.
TEST_F(NumberedFolderTest, ALongNameAndARelativeTemporaryFolderStillGiveAnAbsoluteNewFolder) {
    const std::string longName = Repeat("\xC3\xA4", 200);
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(FRoot);
    ForceDirectories("rel/tmp");
    const std::string folder = MakeNewNumberedFolder("rel/tmp", longName);
    std::filesystem::current_path(cwd);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(ExtractFilePath(folder), FRoot + "/rel/tmp/");
    EXPECT_TRUE(DirectoryExists(folder));
    const std::string name = ExtractFileName(folder);
    EXPECT_LE(name.size(), kMaxFileNameBytes);
    EXPECT_EQ(name.compare(0, 244, longName, 0, 244), 0) << name;
}

// A missing parent path is not created, and a regular file where the folder should be is refused;
// both give an empty string.
TEST_F(NumberedFolderTest, AFolderThatCannotHoldNewEntriesGivesNone) {
    EXPECT_EQ(MakeNewNumberedFolder(FRoot + "/missing/deeper", "Pack"), "");
    WriteWholeFile(FRoot + "/file", Bytes{1});
    EXPECT_EQ(MakeNewNumberedFolder(FRoot + "/file", "Pack"), "");
}

}  // namespace
}  // namespace qv::test
