// The qvres command as a user runs it: on a copy of a real program, on this test program's
// built-in section, on damaged files, and with wrong arguments.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sstream>

#include "platform/os/FileIO.h"
#include "platform/res/TResStreamReader.h"
#include "tests/resources/ResTestSupport.h"
#include "tools/qvres/TQvresCommand.h"

namespace qv {
namespace {



// Puts the qvres program's path in front as argv[0], so Run starts it directly with no shell; args
// is taken by value, so the caller's vector is left as it was.
test::TRunResult Qvres(std::vector<std::string> args) {
    args.insert(args.begin(), test::QvresPath());
    return test::Run(args);
}

// Each test gets its own temporary folder, which is removed with everything in it when the fixture
// ends.
class QvresTool : public ::testing::Test {
protected:
    // Writes content to a file in the test's folder and returns the path, so data files can be
    // passed to qvres as arguments.
    std::string Data(const std::string& name, const std::string& content) {
        const std::string path = FDir.File(name);
        WriteWholeFile(path, test::BytesOf(content));
        return path;
    }

    test::TTempDir FDir;
};

TEST_F(QvresTool, AddListExtractReplaceOnACopyOfARealProgram) {
    const std::string program = FDir.File("true.run");
    test::CopyFile("/bin/true", program);
    ::chmod(program.c_str(), 0754);
    // Byte i is i * 31 mod 256 (for example i = 9 gives 279 - 256 = 23), so the data holds zero
    // bytes and bytes above 0x7F, and extract must give them back exactly.
    std::string binary(300, '\0');
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 31);
    const std::string info = Data("info.txt", "title=Test\r\n"), icon = Data("icon.bin", binary);

    ASSERT_EQ(Qvres({"add", program, "10", "IconPackInfo", "1041", info}).status, 0);
    ASSERT_EQ(Qvres({"add", program, "3", "7", "0", icon}).status, 0);
    EXPECT_EQ(test::Run({program}).status, 0);
    EXPECT_EQ(test::FileMode(program), 0754u);
    test::TRunResult list = Qvres({"list", program});
    EXPECT_EQ(list.status, 0) << list.err;
    // Each line is tab-separated: where the resource lives, type, name, language and size. The
    // name comes back upper-case, and 12 is the length of "title=Test\r\n".
    EXPECT_EQ(list.out, "overlay\t10\tICONPACKINFO\t1041\t12\noverlay\t3\t7\t0\t300\n");
    EXPECT_EQ(Qvres({"extract", program, "3", "7"}).out, binary);
    // Names are matched after upper-casing, so the lower-case name finds the resource. The extract
    // above gives no language and still finds its single match.
    EXPECT_EQ(Qvres({"extract", program, "10", "iconpackinfo", "1041"}).out, "title=Test\r\n");
    // No resource has language 1033, so extract fails with status 1.
    EXPECT_EQ(Qvres({"extract", program, "10", "ICONPACKINFO", "1033"}).status, 1);

    // The same type, name and language again replaces; another language is another resource.
    const std::string info2 = Data("info2.txt", "title=Second\r\n");
    ASSERT_EQ(Qvres({"add", program, "10", "ICONPACKINFO", "1041", info2}).status, 0);
    ASSERT_EQ(Qvres({"add", program, "10", "ICONPACKINFO", "0", info}).status, 0);
    list = Qvres({"list", program});
    // The replaced resource keeps its place and its new size of 14 ("title=Second\r\n"). The
    // language 0 copy is a separate resource listed last.
    EXPECT_EQ(list.out,
              "overlay\t10\tICONPACKINFO\t1041\t14\noverlay\t3\t7\t0\t300\noverlay\t10\tICONPACKINFO\t0\t12\n");
    EXPECT_EQ(Qvres({"extract", program, "10", "ICONPACKINFO", "1041"}).out, "title=Second\r\n");
    EXPECT_EQ(Qvres({"extract", program, "3", "7"}).out, binary);
    EXPECT_EQ(test::Run({program}).status, 0);
    EXPECT_EQ(test::FileMode(program), 0754u);
}

TEST_F(QvresTool, ListsAndExtractsTheBuiltInSection) {
    // In the child, /proc/self/exe is qvres itself, which has no resources, so list prints nothing
    // and still exits with 0.
    const test::TRunResult list = Qvres({"list", "/proc/self/exe"});  // that is qvres itself
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "");
    // readlink writes no terminating zero; the zeroed buffer and the sizeof - 1 limit leave one in
    // place.
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const test::TRunResult mine = Qvres({"list", self});
    EXPECT_EQ(mine.status, 0) << mine.err;
    EXPECT_EQ(mine.out,
              "built-in\t10\tHELLO\t0\t32\nbuilt-in\t3\t1\t1033\t7\nbuilt-in\t14\tMAINICONDEFAULT\t0\t1150\n"
              "built-in\t10\t7\t1041\t14\n");
    // Without a language, the single type 10 / name 7 resource (language 1041) is found, and it
    // must match the data file byte for byte.
    EXPECT_EQ(Qvres({"extract", self, "10", "7"}).out,
              [] {
                  const Bytes b = ReadWholeFile(test::DataPath("valid/resources/info-ja.txt"));
                  return std::string(b.begin(), b.end());
              }());
}

TEST_F(QvresTool, PackWritesTheStreamTheBuildLinksIn) {
    const std::string out = FDir.File("out.res");
    // Pack takes groups of four arguments (type, name, language, data file); the entries come back
    // in argument order, with the name upper-cased.
    const test::TRunResult r =
        Qvres({"pack", out, "10", "verresbin", "0", Data("v.bin", "version"), "14", "1", "1041", Data("g.bin", "g")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<ResEntry> entries = TResStreamReader::Read(ReadWholeFile(out));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, ResId::Name("VERRESBIN"));
    EXPECT_EQ(entries[0].data, test::BytesOf("version"));
    EXPECT_EQ(entries[1].type, ResId::Number(14));
    EXPECT_EQ(entries[1].name, ResId::Number(1));
    EXPECT_EQ(entries[1].language, 1041);
}

TEST_F(QvresTool, DamagedFilesGiveAClearErrorAndStatusOne) {
    const std::string folder = test::DataPath("invalid/resources");
    DIR* dir = ::opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    std::vector<std::string> files;
    // readdir also returns "." and "..". Only names longer than four characters ending in ".bin"
    // are kept.
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bin") == 0) files.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    // Without this check, an empty folder would let the loop pass without testing anything.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const test::TRunResult list = Qvres({"list", file});
        EXPECT_EQ(list.status, 1);
        EXPECT_NE(list.err.find("qvres: " + file + ": "), std::string::npos) << list.err;
        const test::TRunResult extract = Qvres({"extract", file, "10", "HELLO"});
        EXPECT_EQ(extract.status, 1);
        EXPECT_NE(extract.err.find("no such resource (type 10, name HELLO)"), std::string::npos) << extract.err;
        EXPECT_EQ(extract.out, "");
    }
    // The missing-file cases: a program that is absent, and a data file that is absent when
    // adding.
    EXPECT_EQ(Qvres({"list", FDir.File("missing")}).status, 1);
    EXPECT_EQ(Qvres({"add", FDir.File("missing"), "10", "A", "0", Data("d", "x")}).status, 1);
    EXPECT_EQ(Qvres({"add", Data("p", "x"), "10", "A", "0", FDir.File("missing")}).status, 1);
}

// Each bad command line must return KUsage, print the usage text to err and write nothing to out.
// The cases are wrong argument counts, a language that is not a number or is above 65535, a
// numeric name above 65535, an empty type, and an add or pack whose data file is missing.
TEST(QvresCommand, WrongArgumentsAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", "x"},
        {"list"},
        {"list", "a", "b"},
        {"extract", "f", "10"},
        {"extract", "f", "10", "N", "english"},
        {"extract", "f", "10", "N", "65536"},
        {"extract", "f", "10", "70000"},
        {"extract", "f", "", "N"},
        {"add", "f", "10", "N", "0"},
        {"add", "f", "10", "N", "-1", "d"},
        {"pack"},
        {"pack", "out.res", "10", "N", "0"},
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        TQvresCommand command(out, err);
        EXPECT_EQ(command.Run(args), TQvresCommand::KUsage) << (args.empty() ? "" : args[0]);
        EXPECT_NE(err.str().find("usage: qvres list FILE"), std::string::npos);
        EXPECT_EQ(out.str(), "");
    }
    // Through the real program, a usage error exits with status 2.
    EXPECT_EQ(Qvres({"extract"}).status, 2);
}

// Decimal text up to 65535 becomes a number, with leading zeros dropped. Numbers that are too
// large and empty text are refused rather than taken as names. Text with any non-digit becomes an
// upper-cased name, so "-1" is a name.
TEST(QvresCommand, NumbersAndNamesAreParsedAsDocumented) {
    const struct {
        const char* text;
        bool ok;
        bool isNumber;
        const char* shown;
    } cases[] = {
        {"0", true, true, "0"},          {"65535", true, true, "65535"}, {"00014", true, true, "14"},
        {"65536", false, false, ""},     {"123456", false, false, ""},   {"", false, false, ""},
        {"abc", true, false, "ABC"},     {"14a", true, false, "14A"},    {"-1", true, false, "-1"},
        {"日本", true, false, "日本"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ResId id;
        ASSERT_EQ(TQvresCommand::ParseId(c.text, id), c.ok);
        // Refused text leaves id unchecked.
        if (!c.ok) continue;
        EXPECT_EQ(id.IsNumber(), c.isNumber);
        EXPECT_EQ(id.ToString(), c.shown);
    }
}

}  // namespace
}  // namespace qv
