// The check index and the checks made as records are read: a record whose bytes changed is
// refused naming it, the first read of each and every later one; the others still read; Verify
// finds every damaged or missing record and a damaged index; a module without an index reads as
// it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <zlib.h>

#include "platform/res/Crc32.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TResStreamWriter.h"
#include "platform/res/TResourceCheckIndex.h"

namespace qv {
namespace {

// Three records with different types, name kinds and languages. The 5000-byte icon is large enough
// for damage at offset 4321.
std::vector<ResEntry> Records() {
    auto entry = [](uint16_t type, ResId name, uint16_t language, Bytes data) {
        ResEntry e;
        e.type = ResId::Number(type);
        e.name = std::move(name);
        e.language = language;
        e.data = std::move(data);
        return e;
    };
    return {entry(RT_RCDATA, ResId::Name("INFO"), 0, Bytes(100, 0x41)),
            entry(RT_ICON, ResId::Number(7), 1041, Bytes(5000, 0x17)),
            entry(RT_GROUP_ICON, ResId::Name("_ICONPACK0"), 1041, Bytes{0, 0, 1, 0, 1, 0})};
}

// The index is built from the records as given and appended last, as RCDATA under kName. Damage
// made afterward no longer matches it.
std::vector<ResEntry> WithIndex(std::vector<ResEntry> records) {
    TResourceCheckIndex index;
    for (const ResEntry& e : records) index.Add(e.type, e.name, e.language, e.data.data(), e.data.size());
    ResEntry e;
    e.type = ResId::Number(RT_RCDATA);
    e.name = ResId::Name(TResourceCheckIndex::kName);
    e.data = index.Encode();
    records.push_back(std::move(e));
    return records;
}

// A file image: some program bytes, then the records as an overlay.
TModuleResources Module(const std::vector<ResEntry>& records) {
    // 64 filler bytes, then the stream, then a trailer carrying the stream's size, so the overlay
    // can be found from the end of the file.
    Bytes file(64, 0x90);
    const Bytes stream = TResStreamWriter::Write(records);
    file.insert(file.end(), stream.begin(), stream.end());
    const Bytes trailer = TOverlay::Trailer(stream.size());
    file.insert(file.end(), trailer.begin(), trailer.end());
    return TModuleResources::FromImage(file.data(), file.size());
}

// Returns the first record with that name, by reference, so a test can damage it in place.
ResEntry& Named(std::vector<ResEntry>& records, const ResId& name) {
    return *std::find_if(records.begin(), records.end(), [&](const ResEntry& e) { return e.name == name; });
}

// Returns the damaged part that EResDamaged names, or "" when the read succeeds; any other
// exception passes through.
std::string DamageOf(const TModuleResources& m, uint16_t type, const ResId& name) {
    try {
        m.Data(ResId::Number(type), name);
    } catch (const EResDamaged& e) {
        return e.Part();
    }
    return "";
}

TEST(ResourceChecks, TheIndexComesBackAsWrittenAndRefusesItsOwnDamage) {
    const std::vector<ResEntry> records = Records();
    const std::vector<ResEntry> indexed = WithIndex(records);
    const ResEntry& index = indexed.back();
    const std::vector<TResourceCheck> checks = TResourceCheckIndex::Decode(index.data.data(), index.data.size());
    ASSERT_EQ(checks.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(checks[i].type, records[i].type);
        EXPECT_EQ(checks[i].name, records[i].name);
        EXPECT_EQ(checks[i].language, records[i].language);
        EXPECT_EQ(checks[i].size, records[i].data.size());
    }
    EXPECT_EQ(checks[0].crc, TResourceCheckIndex::Crc32(records[0].data.data(), 100));
    // 0xCBF43926 is the standard CRC-32 check value for "123456789".
    EXPECT_EQ(TResourceCheckIndex::Crc32(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
    // A flipped bit at the start, at byte 12 or in the last byte, and cuts to 0, 3 or size - 5
    // bytes, must all be refused.
    for (size_t at : {size_t(0), size_t(12), index.data.size() - 1}) {
        Bytes damaged = index.data;
        damaged[at] ^= 0x01;
        EXPECT_THROW(TResourceCheckIndex::Decode(damaged.data(), damaged.size()), EResDamaged) << at;
    }
    for (size_t size : {size_t(0), size_t(3), index.data.size() - 5})
        EXPECT_THROW(TResourceCheckIndex::Decode(index.data.data(), size), EResDamaged) << size;
}

// The folded CRC against zlib's table loop, for every length around the fold's steps and every
// alignment, continued from another CRC as well.
TEST(ResourceChecks, TheFoldedCrcIsZlibs) {
    Bytes data(4096 + 64);
    uint32_t seed = 12345;
    // A linear congruential generator gives repeatable data. Offsets 0, 1, 7 and 15 vary the
    // alignment, and the 0xDEADBEEF seed continues from an earlier CRC.
    for (uint8_t& b : data) b = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    for (size_t offset : {0, 1, 7, 15}) {
        for (size_t size = 0; size < 400; ++size) {
            const uint8_t* p = data.data() + offset;
            ASSERT_EQ(Crc32(0, p, size), uint32_t(crc32(0, p, uInt(size)))) << offset << " " << size;
            ASSERT_EQ(Crc32(0xDEADBEEF, p, size), uint32_t(crc32(0xDEADBEEF, p, uInt(size)))) << size;
        }
        EXPECT_EQ(Crc32(0, data.data() + offset, 4096), uint32_t(crc32(0, data.data() + offset, 4096)));
    }
}

TEST(ResourceChecks, ADamagedRecordIsRefusedNamingItAndTheOthersStillRead) {
    struct {
        const char* what;
        ResId name;
        uint16_t type;
        std::function<void(Bytes&)> damage;
        const char* part;
    } cases[] = {
        {"a flipped bit", ResId::Number(7), RT_ICON, [](Bytes& b) { b[4321] ^= 0x04; }, "ICON 7"},
        {"cut short", ResId::Name("INFO"), RT_RCDATA, [](Bytes& b) { b.resize(99); }, "RCDATA \"INFO\""},
        {"grown", ResId::Name("_ICONPACK0"), RT_GROUP_ICON, [](Bytes& b) { b.push_back(0); },
         "GROUP_ICON \"_ICONPACK0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ResEntry> records = WithIndex(Records());
        // The damage comes after the index is built, so only this record's check fails. The part
        // text gives the type, then a number or a quoted name.
        c.damage(Named(records, c.name).data);
        const TModuleResources m = Module(records);
        EXPECT_EQ(DamageOf(m, c.type, c.name), c.part);
        EXPECT_EQ(DamageOf(m, c.type, c.name), c.part);  // known to be damaged: refused again
        EXPECT_THROW(m.Open(ResId::Number(c.type), c.name), EResDamaged);
        EXPECT_THROW(m.Find(ResId::Number(c.type), c.name), EResDamaged);
        size_t readable = 0;
        // Counts the records whose read does not throw; two of the three must still read.
        for (const ResEntry& e : Records()) readable += DamageOf(m, e.type.AsNumber(), e.name).empty();
        EXPECT_EQ(readable, 2u);
        const std::vector<std::string> found = m.Verify();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].rfind(c.part, 0), 0u) << found[0];
    }
}

TEST(ResourceChecks, VerifyNamesMissingRecordsAndADamagedIndex) {
    std::vector<ResEntry> records = WithIndex(Records());
    // Removing the first record (INFO) leaves its index entry unmatched.
    records.erase(records.begin());
    std::vector<std::string> found = Module(records).Verify();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "RCDATA \"INFO\": missing from the package");

    records = WithIndex(Records());
    // Index byte 20 and the icon are both damaged, but Verify reports only the index.
    records.back().data[20] ^= 0xFF;
    Named(records, ResId::Number(7)).data[0] ^= 0xFF;
    const TModuleResources m = Module(records);
    found = m.Verify();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("RCDATA \"QVCHECK\": ", 0), 0u) << found[0];
    // With no index to trust, records read as in a package made before indexes.
    EXPECT_EQ(DamageOf(m, RT_ICON, ResId::Number(7)), "");
}

TEST(ResourceChecks, AModuleWithoutAnIndexReadsAsAlways) {
    std::vector<ResEntry> records = Records();
    // Without an index, nothing is checked, so the damaged icon reads and Verify finds nothing.
    Named(records, ResId::Number(7)).data[0] ^= 0xFF;
    const TModuleResources m = Module(records);
    EXPECT_EQ(DamageOf(m, RT_ICON, ResId::Number(7)), "");
    EXPECT_TRUE(m.Verify().empty());
}

TEST(ResourceChecks, ThreadsReadingTheSameRecordsAgree) {
    std::vector<ResEntry> records = WithIndex(Records());
    Named(records, ResId::Number(7)).data[10] ^= 0x01;
    const TModuleResources m = Module(records);
    std::vector<std::thread> threads;
    std::atomic<int> refused{0}, read{0};
    // Eight threads with 50 rounds each make 400 reads per record. Every read of the damaged icon
    // must be refused, and every read of INFO must succeed.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                refused += !DamageOf(m, RT_ICON, ResId::Number(7)).empty();
                read += DamageOf(m, RT_RCDATA, ResId::Name("INFO")).empty();
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(refused.load(), 400);
    EXPECT_EQ(read.load(), 400);
}

}  // namespace
}  // namespace qv
