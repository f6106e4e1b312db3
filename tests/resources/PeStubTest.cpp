// Real Windows programs linked by the MinGW cross compiler, updated through qvres and read back
// by readers that are not ours: wrestool lists what we wrote, objdump sees the resource section
// last and the checksum right.
#include <gtest/gtest.h>

#include "platform/os/FileIO.h"
#include "tests/resources/ResTestSupport.h"
#include "tests/support/PeTools.h"

namespace qv {
namespace {

// Runs qvres on real cross-linked stubs and checks the result with other readers' tools, skipping
// the test when they are absent.
class PeStub : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::PeStubPath("plain.exe").empty()) GTEST_SKIP() << "the MinGW cross compiler was not installed at build time";
        if (!test::HaveCommand("wrestool") || !test::HaveCommand("x86_64-w64-mingw32-objdump"))
            GTEST_SKIP() << "wrestool or the MinGW objdump is not installed (scripts/setup installs them)";
    }

    // qvres add, as a user would run it.
    void Add(const std::string& file, const std::string& type, const std::string& name, const std::string& language,
             const std::string& dataFile) {
        // Any nonzero exit fails the step and shows qvres's error output.
        const test::TRunResult r = test::Run({test::QvresPath(), "add", file, type, name, language, dataFile});
        ASSERT_EQ(r.status, 0) << r.err;
    }

    test::TTempDir dir;
};

TEST_F(PeStub, QvresAddWritesResourcesThatTheOtherReadersSee) {
    struct Case {
        const char* stub;
        std::vector<std::string> sections;  // the last ones objdump shows
        std::vector<std::string> stubResources;
    };
    // plain.exe gets a new .rsrc after .tls; rsrc-last.exe is rebuilt in place so .rsrc stays
    // last; rsrc-reloc.exe keeps its old .rsrc before .reloc and gains a new one.
    const std::vector<Case> cases = {
        {"plain.exe", {".tls", ".rsrc"}, {}},
        {"rsrc-last.exe", {".tls", ".rsrc"}, {"10 'STUBTEXT' 1033 32", "10 7 1033 7"}},
        {"rsrc-reloc.exe", {".rsrc", ".reloc", ".rsrc"}, {"10 'STUBTEXT' 1033 32", "10 7 1033 7"}},
    };
    const std::string hello = test::DataPath("valid/resources/hello.txt");
    const std::string raw = test::DataPath("valid/resources/raw.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stub);
        const std::string file = dir.File(c.stub);
        test::CopyFile(test::PeStubPath(c.stub), file);
        Add(file, "14", "_ICONPACK0", "1041", hello);
        Add(file, "14", "MAINICON", "1041", raw);
        Add(file, "3", "2", "1041", raw);
        Add(file, "3", "1", "1041", hello);
        // The last column is the data size: 32 for hello.txt and 7 for raw.bin.
        std::vector<std::string> expected = {"3 1 1041 32", "3 2 1041 7"};
        expected.insert(expected.end(), c.stubResources.begin(), c.stubResources.end());
        // Within type 14, MAINICON sorts before _ICONPACK0 because names compare by code unit.
        expected.insert(expected.end(), {"14 'MAINICON' 1041 7", "14 '_ICONPACK0' 1041 32"});
        EXPECT_EQ(test::WrestoolList(file), expected);
        const std::vector<std::string> sections = test::ObjdumpSections(file);
        ASSERT_GE(sections.size(), c.sections.size());
        EXPECT_EQ(std::vector<std::string>(sections.end() - c.sections.size(), sections.end()), c.sections);
        EXPECT_EQ(test::ObjdumpChecksum(file), test::ComputedChecksum(ReadWholeFile(file)));
        // Extracting MAINICON must give back raw.bin exactly.
        const test::TRunResult extracted = test::Run({test::QvresPath(), "extract", file, "14", "MAINICON"});
        EXPECT_EQ(test::BytesOf(extracted.out), ReadWholeFile(raw));
    }
}

}  // namespace
}  // namespace qv
