/*
 * Checks the name=value lookup of the UTF-16 and ANSI string lists as a typed suite, so each rule
 * runs once for each list type under a UTF-8 code page. ANSI-only byte cases under other code
 * pages follow, then FoldCase on its own.
 */
#include <gtest/gtest.h>

#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/TAnsiStringList.h"
#include "platform/text/TUnicodeStringList.h"
#include "tests/text/CodePageScope.h"

namespace qv {
namespace {

using test::CodePageScope;

// Both lists share one lookup; every rule is checked on each of them. Literals are UTF-8, which
// is also the system code page of these tests.
template <class List>
class NameValue : public testing::Test {
protected:
    using String = typename List::String;
    // Turns a UTF-8 literal into the list's string type. The Unicode list gets it converted to
    // UTF-16, and the ANSI list gets the bytes unchanged, which only matches because the code page
    // is UTF-8.
    static String S(const char* utf8) {
        if constexpr (std::is_same_v<String, std::u16string>)
            return Utf8ToUnicode(utf8);
        else
            return utf8;
    }
    // Adds the lines in the given order, so the indexes checked below match the literals'
    // positions.
    List Make(std::initializer_list<const char*> lines) {
        List list;
        for (const char* line : lines) list.Add(S(line));
        return list;
    }
    // Constructed with the fixture, so the UTF-8 code page is set before any test body builds or
    // searches a list.
    CodePageScope FScope{"UTF-8"};
};

using Lists = testing::Types<TUnicodeStringList, TAnsiStringList>;
// Each TYPED_TEST below runs once per list type.
TYPED_TEST_SUITE(NameValue, Lists);

TYPED_TEST(NameValue, SplitAtTheFirstEqualsWithNothingTrimmed) {
    // A line splits only at its first '=', so 'packname=a=b' gives the value 'a=b'. Spaces are
    // kept on both sides, so 'bannerurl ' matches and 'bannerurl' does not.
    auto list = this->Make({"packname=a=b", "bannerurl =x", " fontname=y", "title= spaced ", "alone", "=novalue"});
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"packname", "a=b"},  {"bannerurl", ""}, {"bannerurl ", "x"}, {"fontname", ""},
        {" fontname", "y"},   {"title", " spaced "}, {"alone", ""},  {"", "novalue"},
        {"missing", ""},
    };
    // An absent name such as 'missing' gives an empty value. The key is streamed so a failure
    // names its case.
    for (const Case& c : cases) EXPECT_EQ(list.Values(this->S(c.key)), this->S(c.value)) << "[" << c.key << "]";
    EXPECT_EQ(list.Names(0), this->S("packname"));
    EXPECT_EQ(list.ValueFromIndex(0), this->S("a=b"));
    // Index 4 holds 'alone', which has no '='. Its name and value read empty, and IndexOfName
    // cannot find it (-1).
    EXPECT_EQ(list.Names(4), this->S(""));
    EXPECT_EQ(list.ValueFromIndex(4), this->S(""));
    EXPECT_EQ(list.IndexOfName(this->S("alone")), -1);
}

TYPED_TEST(NameValue, CaseInsensitiveByDefaultAndExactOnRequestFirstMatchWins) {
    // The first two lines differ only in case, and by default the first match wins, so 'packname'
    // finds 'first' at index 0.
    auto list = this->Make({"PackName=first", "packname=second", "FONTSIZE=9"});
    EXPECT_EQ(list.Values(this->S("packname")), this->S("first"));
    EXPECT_EQ(list.Values(this->S("fontSize")), this->S("9"));
    EXPECT_EQ(list.IndexOfName(this->S("PACKNAME")), 0);

    // With exact matching each spelling finds only its own line, and 'fontSize' no longer reaches
    // 'FONTSIZE'.
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.Values(this->S("packname")), this->S("second"));
    EXPECT_EQ(list.Values(this->S("PackName")), this->S("first"));
    EXPECT_EQ(list.Values(this->S("fontSize")), this->S(""));
}

TYPED_TEST(NameValue, SettingAValueReplacesAddsOrDeletesItsLine) {
    auto list = this->Make({"a=1", "b=2"});
    // SetValues finds 'a' regardless of case and rewrites the whole line as the given name, '='
    // and value, giving 'A=x=y'. An unknown name is appended, an empty value deletes the line, and
    // an empty value for an absent name does nothing.
    list.SetValues(this->S("A"), this->S("x=y"));
    list.SetValues(this->S("c"), this->S("3"));
    list.SetValues(this->S("b"), this->S(""));
    list.SetValues(this->S("nothere"), this->S(""));
    std::vector<typename TypeParam::String> expected = {this->S("A=x=y"), this->S("c=3")};
    EXPECT_EQ(list.Lines(), expected);
}

TYPED_TEST(NameValue, NonAsciiNamesFoldTheirLetters) {
    // Latin accents, Greek, Cyrillic and fullwidth Latin fold. Kanji have no case and must match
    // exactly.
    auto list = this->Make({"Ünïcödé=latin", "ΣΟΦΊΑ=greek", "ПРИВЕТ=cyrillic", "ＦＯＮＴ=fullwidth", "日本=kanji"});
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"üNÏCÖDÉ", "latin"}, {"σοφία", "greek"}, {"привет", "cyrillic"}, {"ｆｏｎｔ", "fullwidth"},
        {"日本", "kanji"},    {"日", ""},        {"FONT", ""},
    };
    // There is no prefix match, so '日' misses '日本'. ASCII 'FONT' is a different set of characters
    // from fullwidth 'ＦＯＮＴ'.
    for (const Case& c : cases) EXPECT_EQ(list.Values(this->S(c.key)), this->S(c.value)) << c.key;
}

// In a double-byte code page a trail byte can equal an ASCII letter. Folding must leave it alone
// and compare the character as a whole, while real ASCII letters in the same name still fold.
TEST(NameValueAnsi, DoubleByteTrailBytesAreNeverFoldedAsLetters) {
    CodePageScope scope("CP932");
    TAnsiStringList list;
    list.Add("\x83\x41=a");    // ア: its trail byte is "A"
    list.Add("Key\x83\x41=b");
    EXPECT_EQ(list.Values("\x83\x61"), "");  // ヂ (trail byte "a") is another character
    EXPECT_EQ(list.Values("\x83\x41"), "a");
    EXPECT_EQ(list.Values("kEY\x83\x41"), "b");
    EXPECT_EQ(list.Values("kEY\x83\x61"), "");
}

// A byte that is not valid UTF-8 cannot be decoded for folding, so such a name matches only
// identical bytes.
TEST(NameValueAnsi, UndecodableNamesMatchOnlyByteForByte) {
    CodePageScope scope("UTF-8");
    TAnsiStringList list;
    list.Add("\xFF=broken");
    EXPECT_EQ(list.Values("\xFE"), "");
    EXPECT_EQ(list.Values("\xFF"), "broken");
}

// FoldCase lowers one UTF-16 unit. Symbols such as U+00D7, kanji and U+FFFF stay the same. Some
// letters fold across blocks, such as U+0178 to U+00FF and the Kelvin sign U+212A to 'k', and
// final sigma U+03C2 becomes U+03C3.
TEST(CaseFold, FoldsTheBicameralBlocksAndLeavesTheRest) {
    struct Case {
        char16_t in, out;
    } cases[] = {
        {u'A', u'a'},         {u'z', u'z'},         {u'@', u'@'},         {u'\u00C0', u'\u00E0'},
        {u'\u00D7', u'\u00D7'}, {u'\u0100', u'\u0101'}, {u'\u0101', u'\u0101'}, {u'\u0178', u'\u00FF'},
        {u'\u0391', u'\u03B1'}, {u'\u03C2', u'\u03C3'}, {u'\u0401', u'\u0451'}, {u'\u042F', u'\u044F'},
        {u'\u212A', u'k'},      {u'\uFF21', u'\uFF41'}, {u'\u65E5', u'\u65E5'}, {u'\uFFFF', u'\uFFFF'},
    };
    for (const Case& c : cases) EXPECT_EQ(FoldCase(c.in), c.out) << std::hex << static_cast<int>(c.in);
}

}  // namespace
}  // namespace qv
