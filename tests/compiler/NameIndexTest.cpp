// The indexed name=value lookup of the package information gives the list's own answers: the
// first line whose name equals the key without regard to case.
#include <gtest/gtest.h>

#include <cstdlib>

#include "format/TNameIndex.h"
#include "platform/text/CodePage.h"
#include "platform/text/TAnsiStringList.h"

namespace qv::test {
namespace {

struct Lookup {
    const char* name;
    int index;  // the line found in UTF-8, -1 for none
};

const std::vector<std::string> kLines = {
    "IconName0=first",       // 0
    "iconname0=second",      // 1: a later line of the same name never wins
    "iconname1",             // 2: no "=", so no name
    "iconname1=a=b",         // 3: the value keeps its further "="
    "iconname2 =blank",      // 4: the blank is part of the name
    "=no name",              // 5
    "\xC3\x84RGER=umlaut",   // 6: "ÄRGER"
    "\xE2\x84\xAA" "ey=kelvin",  // 7: KELVIN SIGN + "ey" folds to "key"
    "\xFFname=raw",          // 8: no text in UTF-8: matches only byte for byte
    "\x83\x41=sjis",         // 9: a double-byte character whose trail byte is "A" in CP932
    "\x82\x60=fullwidth",    // 10: fullwidth "Ａ" in CP932
};

const Lookup kLookups[] = {
    {"iconname0", 0},      {"ICONNAME0", 0},  {"iconname1", 3},        {"iconname2", -1},
    {"iconname2 ", 4},     {"", 5},           {"\xC3\xA4rger", 6},     {"KEY", 7},
    {"\xFFname", 8},       {"\xFFNAME", -1},  {"\x83\x61", -1},        {"\x82\x81", -1},
    {"missing", -1},       {"iconname", -1},
};

class NameIndexTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ::setenv("QUORVANE_CODEPAGE", GetParam(), 1);
        ResetSystemCodePage();
    }
    void TearDown() override {
        ::unsetenv("QUORVANE_CODEPAGE");
        ResetSystemCodePage();
    }
};

TEST_P(NameIndexTest, FindsWhatTheListFindsLineByLine) {
    TAnsiStringList list;
    for (const std::string& line : kLines) list.Add(line);
    const TNameIndex index(list);
    const bool utf8 = SystemCodePageIsUtf8();
    for (const Lookup& l : kLookups) {
        EXPECT_EQ(index.IndexOfName(l.name), list.IndexOfName(l.name)) << l.name;
        EXPECT_EQ(index.Values(l.name), list.Values(l.name)) << l.name;
        if (utf8) {
            EXPECT_EQ(index.IndexOfName(l.name), l.index) << l.name;
        }
    }
    EXPECT_EQ(index.Values("iconname1"), "a=b");
    if (!utf8) {
        EXPECT_EQ(index.Values("\x82\x81"), "fullwidth");  // "ａ" folds to "Ａ" in CP932
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, NameIndexTest, ::testing::Values("UTF-8", "CP932"));

}  // namespace
}  // namespace qv::test
