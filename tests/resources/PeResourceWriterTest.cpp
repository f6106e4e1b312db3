// The resource section of Windows programs, on synthetic programs: writing and reading back
// whatever the program looked like before, the order the system's lookup needs, the headers
// that follow the section, and damaged programs refused with nothing written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <tuple>

#include "platform/io/TLeReader.h"
#include "platform/io/TLeWriter.h"
#include "platform/os/FileIO.h"
#include "platform/res/EResFormatError.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TPeImage.h"
#include "platform/res/TPeResourceWriter.h"
#include "platform/res/TResourceUpdater.h"
#include "tests/resources/PeTestImage.h"
#include "tests/resources/ResTestSupport.h"
#include "tests/support/PeTools.h"

namespace qv {
namespace {

using test::BytesOf;
using test::TPeTestSpec;
using TKey = std::tuple<std::string, std::string, uint16_t>;  // type, name, language as text

// One resource to add, keyed by type, name and language.
struct TAdd {
    ResId type, name;
    uint16_t language;
    Bytes data;
};

// Rewrites the program into memory and returns every byte that reached the sink.
Bytes Rewrite(const Bytes& program, const std::vector<TAdd>& adds) {
    test::TBytesSink sink;
    TPeResourceWriter writer(sink, program.data(), program.size());
    for (const TAdd& a : adds) writer.Add(a.type, a.name, a.language, a.data.data(), a.data.size());
    writer.Finish();
    return sink.bytes;
}

// Every resource in directory order, with its data.
std::vector<std::pair<TKey, Bytes>> Resources(const Bytes& file) {
    std::vector<std::pair<TKey, Bytes>> out;
    for (const TResView& v : TPeImage(file.data(), file.size()).Resources())
        out.push_back({TKey{v.type.ToString(), v.name.ToString(), v.language}, Bytes(v.data, v.data + v.size)});
    return out;
}

// Produces deterministic filler: byte i is seed + 7*i, mod 256.
Bytes Text(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
}

// "none" and "pe32" get only .text; any other layout gets a .rsrc section 1 holding the
// one-resource tree at its own address, and "rsrc before reloc" adds a .reloc so .rsrc is not
// last.
TPeTestSpec Program(const char* layout) {
    TPeTestSpec spec;
    spec.sections.push_back({".text", Text(300, 1)});
    const std::string kind = layout;
    if (kind == "none" || kind == "pe32") {
        spec.pe32 = kind == "pe32";
    } else {
        spec.sections.push_back({".rsrc", test::OneResourceTree(test::SectionRva(1))});
        spec.resourceSection = 1;
        if (kind == "rsrc before reloc") spec.sections.push_back({".reloc", Text(40, 9)});
    }
    // Bytes after the sections, which the writer must carry to the end of the new file.
    spec.appended = BytesOf("appended after the sections");
    return spec;
}

// The new section's header and what the headers say about it.
void ExpectLastSectionHoldsTheResources(const Bytes& file) {
    const TPeImage image(file.data(), file.size());
    const TPeImage::TSection& last = image.Sections().back();
    EXPECT_EQ(last.name, ".rsrc");
    EXPECT_EQ(image.Directory(TPeImage::KResourceDirectory).rva, last.virtualAddress);
    EXPECT_EQ(image.Directory(TPeImage::KResourceDirectory).size, last.virtualSize);
    // The raw offset and size must keep the 0x200 file alignment and cover the data.
    EXPECT_EQ(last.rawOffset % 0x200, 0u);
    EXPECT_EQ(last.rawSize % 0x200, 0u);
    EXPECT_GE(last.rawSize, last.virtualSize);
    for (const TPeImage::TSection& s : image.Sections()) {
        // No section may start at a higher address, or end its raw data later in the file, than
        // the new one; sections without raw data count as ending at 0.
        EXPECT_LE(s.virtualAddress, last.virtualAddress) << s.name;
        EXPECT_LE(s.rawSize ? s.RawEnd() : 0, last.rawOffset + uint64_t(last.rawSize)) << s.name;
    }
    // The image size at optional header offset 56 must be the end of the last section rounded up
    // to 0x1000; for example, an address of 0x3000 with a size of 0x10 gives 0x4000.
    EXPECT_EQ(test::OptionalHeaderU32(file, 56), (last.virtualAddress + last.virtualSize + 0xFFFu) & ~0xFFFu);
    // The stored checksum must be recomputed after the rewrite.
    EXPECT_EQ(test::StoredChecksum(file), test::ComputedChecksum(file));
}

TEST(PeResourceWriter, RoundTripsWhateverSectionTheProgramHad) {
    // HELLO replaces the resource the synthetic tree holds under 10/HELLO/0, so no extra entry is
    // expected.
    const std::vector<TAdd> adds = {
        {ResId::Number(10), ResId::Name("ICONPACKINFO"), 0, BytesOf("packname=x\r\n")},
        {ResId::Number(10), ResId::Name("HELLO"), 0, BytesOf("replaced")},
        {ResId::Number(3), ResId::Number(1), 1041, Text(3001, 3)},
        {ResId::Number(3), ResId::Number(2), 1041, Bytes()},
        {ResId::Name("OWNTYPE"), ResId::Name("x"), 0, BytesOf("y")},
    };
    struct Case {
        const char* layout;
        uint16_t sectionsAdded;
    };
    // Only "rsrc last" is rebuilt in place with no new section; every other layout gets a new
    // section.
    for (const Case& c : {Case{"none", 1}, Case{"pe32", 1}, Case{"rsrc last", 0}, Case{"rsrc before reloc", 1}}) {
        SCOPED_TRACE(c.layout);
        const TPeTestSpec spec = Program(c.layout);
        const Bytes program = test::MakePeImage(spec);
        const Bytes file = Rewrite(program, adds);
        ExpectLastSectionHoldsTheResources(file);
        EXPECT_EQ(test::SectionCount(file), spec.sections.size() + c.sectionsAdded);
        std::map<TKey, Bytes> expected;
        for (const TAdd& a : adds) expected[TKey{a.type.ToString(), a.name.ToString(), a.language}] = a.data;
        std::map<TKey, Bytes> got;
        for (auto& r : Resources(file)) got.insert(r);
        EXPECT_EQ(got, expected);
        // The program's own sections are untouched and the appended data follows the new section.
        const size_t keep = test::SectionFileOffset(spec.resourceSection >= 0 && c.sectionsAdded == 0 ? 1 : spec.sections.size());
        // The comparison starts after the headers, which the rewrite changes.
        EXPECT_TRUE(std::equal(program.begin() + test::KPeHeaderSize, program.begin() + keep, file.begin() + test::KPeHeaderSize));
        EXPECT_TRUE(std::equal(spec.appended.rbegin(), spec.appended.rend(), file.rbegin()));
        // Written again with nothing added, the file comes back byte for byte.
        EXPECT_EQ(Rewrite(file, {}), file);
    }
}

// At every level, names come before numbers, names compare by code unit, and numbers ascend.
TEST(PeResourceWriter, OrdersEveryLevelNamedFirstByCodeUnitsThenByNumber) {
    const Bytes program = test::MakePeImage(Program("none"));
    std::vector<TAdd> adds;
    for (const char* name : {"_ICONPACK2", "_ICONPACK10", "mainicon", "_ICONPACK0"})
        adds.push_back({ResId::Number(14), ResId::Name(name), 1041, BytesOf(name)});
    for (uint16_t id : {5, 1}) adds.push_back({ResId::Number(14), ResId::Number(id), 1041, Bytes{uint8_t(id)}});
    for (uint16_t language : {1041, 0, 1033}) adds.push_back({ResId::Number(10), ResId::Name("T"), language, Bytes{1}});
    adds.push_back({ResId::Number(3), ResId::Number(1), 1041, Bytes{2}});
    adds.push_back({ResId::Name("Zeta"), ResId::Number(1), 0, Bytes{3}});
    adds.push_back({ResId::Name("ALPHA"), ResId::Number(1), 0, Bytes{4}});
    // Names come back upper-cased; '_' sorts after the letters, so MAINICON precedes _ICONPACK0,
    // and "_ICONPACK10" precedes "_ICONPACK2" because '1' is less than '2'.
    const std::vector<TKey> expected = {
        {"ALPHA", "1", 0},          {"ZETA", "1", 0},           {"3", "1", 1041},          {"10", "T", 0},
        {"10", "T", 1033},          {"10", "T", 1041},          {"14", "MAINICON", 1041},  {"14", "_ICONPACK0", 1041},
        {"14", "_ICONPACK10", 1041}, {"14", "_ICONPACK2", 1041}, {"14", "1", 1041},         {"14", "5", 1041}};
    std::vector<TKey> got;
    for (auto& r : Resources(Rewrite(program, adds))) got.push_back(r.first);
    EXPECT_EQ(got, expected);
}

TEST(PeResourceWriter, DropsTheCertificateTableAndKeepsTheDataBeforeIt) {
    TPeTestSpec spec = Program("rsrc last");
    spec.appended = Text(32, 2);  // so that the certificate follows it without padding
    spec.certificate = Text(64, 5);
    const Bytes file = Rewrite(test::MakePeImage(spec), {{ResId::Number(10), ResId::Name("A"), 0, BytesOf("a")}});
    const TPeImage image(file.data(), file.size());
    EXPECT_EQ(image.Directory(TPeImage::KCertificateDirectory).rva, 0u);
    EXPECT_EQ(image.Directory(TPeImage::KCertificateDirectory).size, 0u);
    // The file ends right after the appended bytes, so the certificate bytes are gone.
    EXPECT_EQ(image.EndOfSections() + spec.appended.size(), file.size());
    EXPECT_TRUE(std::equal(spec.appended.rbegin(), spec.appended.rend(), file.rbegin()));
    ExpectLastSectionHoldsTheResources(file);
}

TEST(PeResourceWriter, AProgramWithoutRoomForAnotherSectionHeaderIsRefused) {
    TPeTestSpec spec;
    // Four sections and no resource section mean the writer needs a fifth header, which does not
    // fit.
    for (const char* name : {".text", ".data", ".rdata", ".idata"}) spec.sections.push_back({name, Text(10, 1)});
    const Bytes program = test::MakePeImage(spec);
    EXPECT_THROW(Rewrite(program, {{ResId::Number(10), ResId::Name("A"), 0, BytesOf("a")}}), EResFormatError);
}

// Address 0 in the directory means "no resources": a section there is never rebuilt in place.
TEST(PeResourceWriter, ALastSectionAtAddressZeroGetsANewSectionAfterIt) {
    Bytes program = test::MakePeImage(Program("rsrc last"));
    // In PE32+, the section table is at 0x40 + 24 + 240 = 0x148; +40 reaches the second header,
    // and +12 reaches its address field.
    TLeWriter::StoreU32(program.data() + 0x148 + 40 + 12, 0);  // the .rsrc section's address
    // The data directories start 112 bytes into the PE32+ optional header, and +16 is the resource
    // entry's address.
    TLeWriter::StoreU32(program.data() + 0x40 + 24 + 112 + 16, 0);
    const Bytes file = Rewrite(program, {{ResId::Number(10), ResId::Name("A"), 0, BytesOf("a")}});
    // The result holds .text, the old .rsrc and the new section.
    EXPECT_EQ(test::SectionCount(file), 3);
    ASSERT_EQ(Resources(file).size(), 1u);
    EXPECT_EQ(Resources(file)[0].second, BytesOf("a"));
    ExpectLastSectionHoldsTheResources(file);
}

// Damages one field of a program whose resource section is last.
struct TDamage {
    // Names the damage in the trace output.
    const char* what;
    std::function<void(Bytes&)> damage;
};

void Put32(Bytes& b, size_t at, uint32_t v) { TLeWriter::StoreU32(b.data() + at, v); }

constexpr size_t rsrc = test::SectionFileOffset(1);  // the resource section in the file
constexpr size_t opt = 0x40 + 24;                     // the optional header

// The cut sizes fall inside each region in turn: 0x30 in the 64-byte DOS header, 0x50 in the
// headers from 0x40 to 0x58, 0x100 in the optional header, and 0x160 in the section table.
std::vector<TDamage> Damages() {
    auto cut = [](size_t size) { return [size](Bytes& b) { b.resize(size); }; };
    return {
        {"empty", cut(0)},
        {"cut in the DOS header", cut(0x30)},
        {"cut in the COFF header", cut(0x50)},
        {"cut in the optional header", cut(0x100)},
        {"cut in the section table", cut(0x160)},
        {"cut in the first section", cut(0x300)},
        {"cut in the resource section", cut(test::SectionFileOffset(1) + 40)},
        {"PE header past the end", [](Bytes& b) { Put32(b, 0x3C, 0x7FFFFFF0); }},
        {"no PE signature", [](Bytes& b) { b[0x40] = 'X'; }},
        {"unknown optional header", [](Bytes& b) { b[opt] = 0x77; }},
        {"section count past the data", [](Bytes& b) { b[0x46] = 0xFF; b[0x47] = 0xFF; }},
        {"directory count past the data", [](Bytes& b) { Put32(b, opt + 108, 0xFFFF); }},
        {"file alignment zero", [](Bytes& b) { Put32(b, opt + 36, 0); }},
        {"section data past the end", [](Bytes& b) { Put32(b, 0x148 + 40 + 16, 0x100000); }},
        {"resource directory outside the sections", [](Bytes& b) { Put32(b, opt + 112 + 16, 0x90000); }},
        {"directory loop", [](Bytes& b) { Put32(b, rsrc + test::KTypeTableTargetAt, 0x80000000u | 24); }},
        {"entry count past the data", [](Bytes& b) { b[rsrc + test::KRootNumberedCountAt] = 0xFF; b[rsrc + test::KRootNumberedCountAt + 1] = 0xFF; }},
        {"data outside the sections", [](Bytes& b) { Put32(b, rsrc + test::KDataEntryAt, 0x7FFFFF00); }},
        {"data size past the section", [](Bytes& b) { Put32(b, rsrc + test::KDataEntryAt + 4, 0x10000); }},
        {"name past the section", [](Bytes& b) { Put32(b, rsrc + test::KNameOffsetAt, 0x80000000u | 0x7FFF0); }},
        {"table where data belongs", [](Bytes& b) { Put32(b, rsrc + 68, 0x80000000u); }},
    };
}

// Construction, Add or Finish must throw EResFormatError for every damage, before anything reaches
// the sink.
TEST(PeResourceWriter, DamagedProgramsAreErrorsAndNothingIsWritten) {
    const Bytes good = test::MakePeImage(Program("rsrc last"));
    test::TTempDir dir;
    for (const TDamage& d : Damages()) {
        SCOPED_TRACE(d.what);
        Bytes program = good;
        d.damage(program);
        test::TBytesSink sink;
        EXPECT_THROW(
            {
                TPeResourceWriter writer(sink, program.data(), program.size());
                writer.Add(ResId::Number(10), ResId::Name("A"), 0, nullptr, 0);
                writer.Finish();
            },
            EResFormatError);
        EXPECT_TRUE(sink.bytes.empty());
        // Files without a PE signature are not treated as programs by the reader and updater
        // checks below.
        if (!TPeImage::HasPeSignature(program.data(), program.size())) continue;
        // Reading counts the damage as a problem; updating leaves the file as it was.
        EXPECT_FALSE(TModuleResources::FromImage(program.data(), program.size()).Problems().empty());
        const std::string path = dir.File("damaged.exe");
        WriteWholeFile(path, program);
        // The updater may refuse by throwing or by End returning false; either way, the file on
        // disk must be unchanged.
        try {
            auto update = TResourceUpdater::Begin(path);
            ASSERT_NE(update, nullptr);
            update->Update(ResId::Number(10), ResId::Name("A"), 0, BytesOf("a"));
            EXPECT_FALSE(update->End());
        } catch (const EResFormatError&) {
        }
        EXPECT_EQ(ReadWholeFile(path), program);
    }
}

// With .reloc after .rsrc, the updater must append a new section and still keep the file mode 0751
// and the program's HELLO.
TEST(PeResourceWriter, TheUpdaterRewritesTheSectionAndKeepsTheMode) {
    test::TTempDir dir;
    const std::string path = dir.File("program.exe");
    WriteWholeFile(path, test::MakePeImage(Program("rsrc before reloc")));
    ASSERT_EQ(::chmod(path.c_str(), 0751), 0);
    auto update = TResourceUpdater::Begin(path);
    ASSERT_NE(update, nullptr);
    ASSERT_EQ(update->Entries().size(), 1u);  // the program's own HELLO
    update->Update(ResId::Number(14), ResId::Name("MAINICON"), 1041, BytesOf("group"));
    ASSERT_TRUE(update->End()) << update->Error();
    EXPECT_EQ(test::FileMode(path), 0751u);
    const TModuleResources res = TModuleResources::FromFile(path);
    EXPECT_TRUE(res.Problems().empty());
    ASSERT_NE(res.Find(ResId::Number(10), ResId::Name("HELLO")), nullptr);
    EXPECT_EQ(res.Find(ResId::Number(14), ResId::Name("MAINICON"))->data, BytesOf("group"));
    ExpectLastSectionHoldsTheResources(ReadWholeFile(path));
}

}  // namespace
}  // namespace qv
