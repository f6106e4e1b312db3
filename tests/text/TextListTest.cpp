/*
 * Tests reading and writing the two text lists. The Unicode list detects a UTF-16LE, UTF-16BE or
 * UTF-8 byte order mark and otherwise decodes with the system code page, while the ANSI list keeps
 * bytes as they are. Both split at CR LF, CR and LF, with U+2028 also splitting Unicode text. Both
 * stop at the first NUL and write CR LF after every line. Further tests cover editing with index
 * checks, files and streams, the size and file-type rules of the file helpers, and sample files
 * from the test data folder.
 */
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/text/CodePage.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/text/TAnsiStringList.h"
#include "platform/io/TMemoryStream.h"
#include "platform/text/TUnicodeStringList.h"
#include "tests/text/CodePageScope.h"
#include "tests/text/TempFolder.h"

namespace qv {
namespace {

using test::CodePageScope;
using Lines16 = std::vector<std::u16string>;
using Lines8 = std::vector<std::string>;

// Copies the bytes as they are, with no mark and no conversion.
Bytes Raw(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The UTF-16LE mark FF FE, then the text in little-endian units.
Bytes Le(std::u16string_view text) {
    Bytes out{0xFF, 0xFE};
    AppendUtf16LE(text, out);
    return out;
}

// The UTF-16BE mark FE FF, then big-endian units.
Bytes Be(std::u16string_view text) {
    Bytes out{0xFE, 0xFF};
    AppendUtf16BE(text, out);
    return out;
}

// The UTF-8 mark EF BB BF, then the bytes unchanged.
Bytes Utf8Marked(std::string_view text) { return Raw("\xEF\xBB\xBF" + std::string(text)); }

// Loads the bytes the same way a file's content is loaded and returns the resulting lines.
Lines16 LoadUnicode(const Bytes& data) {
    TUnicodeStringList list;
    list.LoadFromBytes(data);
    return list.Lines();
}

struct UnicodeCase {
    const char* name;
    Bytes data;
    Lines16 expected;
};

TEST(UnicodeStringList, ReaderDetectsTheMarkAndSplitsAtEveryBreak) {
    CodePageScope scope("UTF-8");
    // The same five lines, separated by CR LF, CR, LF and U+2028. mixed8 is the UTF-8 form, split
    // into two literals so the hex escape does not absorb the 'e'.
    const std::u16string mixed = u"a\r\nb\rc\nd\u2028e";
    const std::string mixed8 = "a\r\nb\rc\nd\xE2\x80\xA8" "e";
    const Lines16 abcde = {u"a", u"b", u"c", u"d", u"e"};
    // One break after the last line adds no line, but two add an empty one. LF then CR counts as
    // two breaks, and CR then LF as one. A NUL ends the text, and a dangling last UTF-16 byte is
    // dropped. Only the first mark is consumed. A lone surrogate is kept and bad UTF-8 becomes
    // U+FFFD. Unmarked UTF-16 bytes read as system text, so 'a' then NUL gives just 'a'.
    const std::vector<UnicodeCase> cases = {
        {"UTF-16LE", Le(mixed), abcde},
        {"UTF-16BE", Be(mixed), abcde},
        {"UTF-8 with mark", Utf8Marked(mixed8), abcde},
        {"system code page", Raw(mixed8), abcde},
        {"mark only LE", Le(u""), {}},
        {"mark only BE", Be(u""), {}},
        {"mark only UTF-8", Utf8Marked(""), {}},
        {"empty file", {}, {}},
        {"final CR LF", Le(u"a\r\n"), {u"a"}},
        {"final CR", Le(u"a\r"), {u"a"}},
        {"final U+2028", Le(u"a\u2028"), {u"a"}},
        {"two final breaks", Le(u"a\r\n\r\n"), {u"a", u""}},
        {"one empty line", Le(u"\r\n"), {u""}},
        {"LF then CR is two breaks", Le(u"\n\r"), {u"", u""}},
        {"CR then CR LF", Le(u"x\r\r\ny"), {u"x", u"", u"y"}},
        {"no final break", Le(u"a\r\nb"), {u"a", u"b"}},
        {"NUL ends LE text", Le(std::u16string(u"a\0b\r\nc", 6)), {u"a"}},
        {"NUL ends BE text", Be(std::u16string(u"p\r\nq\0r", 6)), {u"p", u"q"}},
        {"NUL ends UTF-8 text", Utf8Marked(std::string("x\0y", 3)), {u"x"}},
        {"NUL ends system text", Raw(std::string("p\r\n\0q", 5)), {u"p"}},
        {"odd last byte LE", Raw(std::string("\xFF\xFE" "a\0b", 5)), {u"a"}},
        {"odd last byte BE", Raw(std::string("\xFE\xFF\0a\0", 5)), {u"a"}},
        {"a second mark is text", Le(u"\uFEFFa"), {u"\uFEFFa"}},
        {"lone surrogate kept", Le(u"\xDC00"), {u"\xDC00"}},
        {"bad UTF-8 after the mark", Utf8Marked("a\xFF"), {u"a\uFFFD"}},
        {"one byte", Raw("\xFF"), {u"\uFFFD"}},
        {"UTF-16 without a mark is system text", Raw(std::string("a\0", 2)), {u"a"}},
    };
    // The case name is streamed so a failure names the input that caused it.
    for (const UnicodeCase& c : cases) EXPECT_EQ(LoadUnicode(c.data), c.expected) << c.name;
}

// With CP932 as the system code page, unmarked bytes decode through it, but a mark still picks the
// encoding.
TEST(UnicodeStringList, ReaderUsesCp932ForTextWithoutAMark) {
    CodePageScope scope("CP932");
    EXPECT_EQ(LoadUnicode(Raw("\x93\xFA\x96\x7B\r\n\x8C\xEA")), (Lines16{u"日本", u"語"}));
    // A mark still wins over the code page.
    EXPECT_EQ(LoadUnicode(Utf8Marked("\xE6\x97\xA5")), (Lines16{u"日"}));
    EXPECT_EQ(LoadUnicode(Le(u"日")), (Lines16{u"日"}));
}

// The writer always emits UTF-16LE. An empty list writes the mark alone, and a character above
// U+FFFF goes out as its surrogate pair.
TEST(UnicodeStringList, WriterPutsTheMarkAndCrLfAfterEveryLine) {
    struct Case {
        Lines16 lines;
        Bytes expected;
    } cases[] = {
        {{}, {0xFF, 0xFE}},
        {{u""}, {0xFF, 0xFE, 0x0D, 0x00, 0x0A, 0x00}},
        {{u"a", u"\u65E5"}, {0xFF, 0xFE, 0x61, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0xE5, 0x65, 0x0D, 0x00, 0x0A, 0x00}},
        {{u"\U0001F600"}, {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE, 0x0D, 0x00, 0x0A, 0x00}},
    };
    for (const Case& c : cases) {
        TUnicodeStringList list;
        for (const auto& line : c.lines) list.Add(line);
        EXPECT_EQ(list.SaveToBytes(), c.expected) << c.lines.size() << " lines";
        // Reading back the written bytes gives the same lines, a single empty line included.
        EXPECT_EQ(LoadUnicode(list.SaveToBytes()), c.lines);
    }
}

// The ANSI reader keeps marks and U+2028 bytes as ordinary text and passes multibyte bytes
// through. Only CR LF, CR and LF split, and a NUL ends the text, so 'z' and 'w' are lost.
TEST(AnsiStringList, ReaderKeepsMarksAndSplitsAtCrLfCrAndLf) {
    struct Case {
        const char* name;
        std::string data;
        Lines8 expected;
    } cases[] = {
        {"breaks", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"UTF-8 mark is text", "\xEF\xBB\xBFk=v\r\n", {"\xEF\xBB\xBFk=v"}},
        {"UTF-16 mark is text", "\xFF\xFEz", {"\xFF\xFEz"}},
        {"U+2028 is no break", "a\xE2\x80\xA8" "b", {"a\xE2\x80\xA8" "b"}},
        {"final break", "a\r\n", {"a"}},
        {"two final breaks", "a\n\n", {"a", ""}},
        {"one empty line", "\r\n", {""}},
        {"empty", "", {}},
        {"NUL ends the text", std::string("x\r\ny\0z\r\nw", 9), {"x", "y"}},
        {"CP932 bytes pass unchanged", "\x95\x5C\r\n", {"\x95\x5C"}},
    };
    for (const Case& c : cases) {
        TAnsiStringList list;
        list.LoadFromBytes(Raw(c.data));
        EXPECT_EQ(list.Lines(), c.expected) << c.name;
    }
}

// An empty list writes nothing, not even a mark, and every line, the empty one included, gets CR
// LF.
TEST(AnsiStringList, WriterPutsCrLfAfterEveryLine) {
    TAnsiStringList list;
    EXPECT_EQ(list.SaveToBytes(), Bytes{});
    list.Add("packname=x");
    list.Add("");
    list.Add("\x93\xFA");
    EXPECT_EQ(list.SaveToBytes(), Raw("packname=x\r\n\r\n\x93\xFA\r\n"));
}

// SetText splits by the loading rules and Text joins with CR LF after every line, so mixed breaks
// come back normalised.
TEST(TextList, TextJoinsWithCrLfAndSetTextSplitsByTheReaderRules) {
    TUnicodeStringList list;
    list.SetText(u"a\r\nb\u2028c\n");
    EXPECT_EQ(list.Lines(), (Lines16{u"a", u"b", u"c"}));
    EXPECT_EQ(list.Text(), u"a\r\nb\r\nc\r\n");
    // The length is given so the embedded NUL reaches SetText, which stops there.
    list.SetText(std::u16string_view(u"x\0y", 3));
    EXPECT_EQ(list.Lines(), (Lines16{u"x"}));

    TAnsiStringList ansi;
    // The first LF ends '2' and the second ends an empty line, giving three lines.
    ansi.SetText("1\r2\n\n");
    EXPECT_EQ(ansi.Lines(), (Lines8{"1", "2", ""}));
    EXPECT_EQ(ansi.Text(), "1\r\n2\r\n\r\n");
    // Empty text clears the list, and an empty list joins to an empty string.
    ansi.SetText("");
    EXPECT_EQ(ansi.Count(), 0);
    EXPECT_EQ(ansi.Text(), "");
}

TEST(TextList, EditingKeepsOrderAndRejectsIndexesOutside) {
    TAnsiStringList list;
    // Add returns the new line's index. Insert accepts 0 to Count, so inserting at 2 in a two-line
    // list appends 'd', and the next insert at 2 pushes 'd' back.
    EXPECT_EQ(list.Add("b"), 0);
    list.Insert(0, "a");
    list.Insert(2, "d");
    list.Insert(2, "c");
    EXPECT_EQ(list.Lines(), (Lines8{"a", "b", "c", "d"}));
    list.Delete(1);
    list.SetStrings(0, "A");
    EXPECT_EQ(list.Lines(), (Lines8{"A", "c", "d"}));
    EXPECT_EQ(list[2], "d");
    // IndexOf ignores case until SetCaseSensitive(true).
    EXPECT_EQ(list.IndexOf("C"), 1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("C"), -1);

    // Valid indexes here are 0 to 2. Each of -1, 3 and 100 throws EListError for reading, deleting
    // and replacing.
    for (int bad : {-1, 3, 100}) {
        EXPECT_THROW(list.Strings(bad), EListError) << bad;
        EXPECT_THROW(list.Delete(bad), EListError) << bad;
        EXPECT_THROW(list.SetStrings(bad, "x"), EListError) << bad;
    }
    // Insert also allows Count (3), so only 4 and -1 are rejected.
    EXPECT_THROW(list.Insert(4, "x"), EListError);
    EXPECT_THROW(list.Insert(-1, "x"), EListError);
    try {
        list.Strings(5);
    } catch (const EListError& e) {
        // The message carries the offending index in parentheses.
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
    // The rejected calls left all three lines in place.
    EXPECT_EQ(list.Count(), 3);
}

// Gives each test a fresh folder that is removed afterwards. FDir is declared after FFolder, so
// its initialiser reads a folder that already exists.
class TextListFiles : public testing::Test {
protected:
    test::TempFolder FFolder;
    const std::string FDir = FFolder.Path();
};

TEST_F(TextListFiles, FilesAndStreamsCarryTheSameBytes) {
    TUnicodeStringList list;
    list.Add(u"日本語");
    list.Add(u"");
    const std::string path = FDir + "/lang.txt";
    // SaveToFile writes exactly the bytes SaveToBytes returns, and loading that file gives the
    // lines back.
    list.SaveToFile(path);
    EXPECT_EQ(ReadWholeFile(path), list.SaveToBytes());

    TUnicodeStringList again;
    again.LoadFromFile(path);
    EXPECT_EQ(again.Lines(), list.Lines());

    // A stream is read from its position on.
    TMemoryStream stream;
    // The four leading bytes make the stream start mid-way. Saving writes after them, and loading
    // from position 4 skips them.
    stream.Write("junk", 4);
    list.SaveToStream(stream);
    EXPECT_EQ(stream.Size(), 4 + list.SaveToBytes().size());
    stream.SetPosition(4);
    TUnicodeStringList fromStream;
    fromStream.LoadFromStream(stream);
    EXPECT_EQ(fromStream.Lines(), list.Lines());

    // A missing file fails with EFOpenError, and a path whose folder is missing fails with
    // EFCreateError.
    EXPECT_THROW(again.LoadFromFile(FDir + "/missing.txt"), EFOpenError);
    EXPECT_THROW(list.SaveToFile(FDir + "/no/such/folder.txt"), EFCreateError);
}

TEST_F(TextListFiles, LargeTextLoadsWhole) {
    std::u16string text;
    // 200000 CR LF lines of 'line ' plus a letter cycling from a to z, so the test also checks
    // that a long file arrives whole.
    for (int i = 0; i < 200000; ++i) text += u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"\r\n";
    const std::string path = FDir + "/readme.txt";
    WriteWholeFile(path, Le(text));
    TUnicodeStringList list;
    list.LoadFromFile(path);
    ASSERT_EQ(list.Count(), 200000);
    EXPECT_EQ(list[199999], u"line h");  // 199999 % 26 == 7
    // Every line ended in CR LF, so joining rebuilds the exact original text.
    EXPECT_EQ(list.Text(), text);
}

// Anything but a regular file fails at once instead of blocking or reading without end, and so
// does a file over the bound; /proc files (size 0 in stat) are held to the bound by what is read.
TEST_F(TextListFiles, OnlyBoundedRegularFilesAreRead) {
    // Covers a FIFO, the folder itself and two endless character devices.
    const std::string fifo = FDir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, FDir, std::string("/dev/zero"), std::string("/dev/urandom")})
        EXPECT_THROW(ReadWholeFile(path), EFOpenError) << path;

    // With 4097 bytes, a bound of 4096 fails and a bound of 4097 reads, so the bound is the
    // largest size allowed.
    const std::string big = FDir + "/big.bin";
    WriteWholeFile(big, Bytes(4097, 'x'));
    EXPECT_THROW(ReadWholeFile(big, 4096), EFOpenError);
    EXPECT_EQ(ReadWholeFile(big, 4097).size(), 4097u);
    EXPECT_THROW(ReadWholeFile("/proc/self/maps", 16), EFOpenError);
}

// A file written into a folder others may have prepared is created new and never through a link:
// every entry already there, a dangling link included, fails the write and stays as it was.
TEST_F(TextListFiles, ANewFileIsCreatedOnlyWhereNoEntryIs) {
    // Prepares every kind of existing entry: a file, a link to it, a link to an absent file, a
    // link into an absent folder, and a folder.
    const std::string target = FDir + "/target", missing = FDir + "/missing/file";
    WriteWholeFile(target, Bytes{'t'});
    ASSERT_EQ(::symlink(target.c_str(), (FDir + "/link").c_str()), 0);
    ASSERT_EQ(::symlink((FDir + "/absent").c_str(), (FDir + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink(missing.c_str(), (FDir + "/dangling-deeper").c_str()), 0);
    ASSERT_EQ(::mkdir((FDir + "/folder").c_str(), 0700), 0);
    for (const char* name : {"target", "link", "dangling", "dangling-deeper", "folder"}) {
        // FileOrLinkExists is true for the file and all three links, dangling ones included, and
        // false only for the folder.
        EXPECT_TRUE(FileOrLinkExists(FDir + "/" + name) != (std::string(name) == "folder")) << name;
        EXPECT_THROW(WriteNewFileExclusive(FDir + "/" + name, Bytes{'n'}), EFCreateError) << name;
    }
    // Writing through 'link' did not change the target, and the dangling links created nothing
    // where they point.
    EXPECT_EQ(ReadWholeFile(target), Bytes{'t'});
    EXPECT_FALSE(FileOrLinkExists(FDir + "/absent"));
    EXPECT_FALSE(DirectoryExists(FDir + "/missing"));
    // Where no entry exists, the exclusive write succeeds.
    WriteNewFileExclusive(FDir + "/new", Bytes{'n'});
    EXPECT_EQ(ReadWholeFile(FDir + "/new"), Bytes{'n'});
}


// The sample files under tests/data/valid/text, written the way other programs write them.
std::string Sample(const char* name) { return std::string(QV_TEST_DATA "/valid/text/") + name; }

// One language file saved as UTF-16LE, UTF-16BE and UTF-8 must read to the same four lines.
TEST(SampleFiles, OneLanguageTextInThreeEncodingsReadsTheSame) {
    CodePageScope scope("UTF-8");
    TUnicodeStringList le, be, utf8;
    le.LoadFromFile(Sample("lang0_sys_utf16le.txt"));
    be.LoadFromFile(Sample("lang0_sys_utf16be.txt"));
    utf8.LoadFromFile(Sample("lang0_sys_utf8.txt"));
    EXPECT_EQ(le.Count(), 4);
    EXPECT_EQ(be.Lines(), le.Lines());
    EXPECT_EQ(utf8.Lines(), le.Lines());
    // The lookup ignores case by default. With exact matching the differently cased key fails,
    // while 'fontsize' still matches as stored.
    EXPECT_EQ(le.Values(u"LabelDragDrop"), u"ここにドラッグ");
    le.SetCaseSensitive(true);
    EXPECT_EQ(le.Values(u"LabelDragDrop"), u"");
    EXPECT_EQ(le.Values(u"fontsize"), u"9");

    TUnicodeStringList languages;
    // A file whose lines end with different breaks still splits into the four names.
    languages.LoadFromFile(Sample("iconpacklang_mixed_breaks.txt"));
    EXPECT_EQ(languages.Lines(), (Lines16{u"日本語", u"English", u"한국어", u"中文"}));
}

TEST(SampleFiles, PackageInformationWrittenInCp932) {
    CodePageScope scope("CP932");
    TAnsiStringList info;
    // The ANSI list keeps the file's bytes and converts values to UTF-16 only on request. A value
    // may itself contain '='.
    info.LoadFromFile(Sample("iconpackinfo_cp932.txt"));
    EXPECT_EQ(AnsiToUnicode(info.Values("packname")), u"テスト=パック");
    // Name lookup folds ASCII case here too.
    EXPECT_EQ(AnsiToUnicode(info.Values("ICONNAME0")), u"表.ico");
    EXPECT_EQ(info.Values("iconcount"), "2");
    // Saving reproduces the file byte for byte, so the sample ends every line, the last included,
    // with CR LF.
    EXPECT_EQ(info.SaveToBytes(), ReadWholeFile(Sample("iconpackinfo_cp932.txt")));
}

}  // namespace
}  // namespace qv
