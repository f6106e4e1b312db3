// Compressed sets: records read back as they went in, blocks inflated only when read, and every
// damaged or hostile set (cut, wrong sizes, bad deflate data, bombs, bad index) a designed error.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/io/TDeflate.h"
#include "platform/io/TLeReader.h"
#include "platform/io/TLeWriter.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/TCompressedSetWriter.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TResStreamReader.h"
#include "platform/res/TResStreamWriter.h"
#include "tests/resources/ResTestSupport.h"

namespace qv {
namespace {

using test::MakeEntry;

// Bytes that File puts ahead of the resource stream and its trailer, so the set has to be found as
// an overlay that follows other content rather than at offset 0.
const Bytes KPrefix = test::BytesOf("\x7f" "ELF and more program bytes");

// Bytes that deflate well but not to nothing, different for each seed.
Bytes Payload(size_t size, uint32_t seed) {
    Bytes b(size);
    // The mod-251 ramp repeats every 251 bytes, which deflate can find, and the XOR with i>>9
    // changes it every 512 bytes so the data is not one long repeat. For example, seed 1 and i 600
    // give 4201 % 251 = 185 and 600 >> 9 = 1, so the byte is 184. The cast keeps only the low 8
    // bits once i>>9 passes 255 in the large record.
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>((i * 7 + seed) % 251 ^ (i >> 9));
    return b;
}

// Icon images, a record larger than a block and an empty one, then more images: the images fill
// blocks 0, 2 and 3 and the others 1 (the large one) and 4.
std::vector<ResEntry> Records() {
    std::vector<ResEntry> r;
    for (uint16_t i = 1; i <= 40; ++i) r.push_back(MakeEntry(ResId::Number(RT_ICON), ResId::Number(i), 0, Payload(40000, i)));
    // The 1,500,000-byte record lands at index 40, so tests read it back as records[40]. Its
    // language 1041 differs from the icons' 0.
    r.push_back(MakeEntry(ResId::Number(RT_RCDATA), ResId::Name("BIG"), 1041, Payload(1500000, 99)));
    r.push_back(MakeEntry(ResId::Number(RT_RCDATA), ResId::Name("EMPTY"), 0, Bytes()));
    for (uint16_t i = 41; i <= 70; ++i) r.push_back(MakeEntry(ResId::Number(RT_ICON), ResId::Number(i), 0, Payload(40000, i)));
    // The first record gets non-default header fields, so the byte-for-byte stream comparison in
    // the first test also proves that memory flags, version, characteristics and data version
    // survive the set.
    r[0].memoryFlags = 0x1010;
    r[0].version = 7;
    r[0].characteristics = 9;
    r[0].dataVersion = 3;
    return r;
}

// The set's parts as an index model that tests can change and write back.
struct TParts {
    uint32_t flags = 0;
    std::vector<std::array<uint32_t, 3>> blocks;  // deflated size, inflated size, CRC-32
    std::vector<ResEntry> records;                // data: block, offset, size
    // Deflated bytes of each block exactly as the writer made them. File stores each one as its
    // own resource.
    std::vector<Bytes> blockBytes;

    // Runs the real writer, then parses its index back into fields. The header is magic, inflated
    // size and CRC, 12 bytes in all, followed by deflate data. The stream inside holds the block
    // list first and then one place per record.
    static TParts Of(const std::vector<ResEntry>& entries) {
        TCompressedSetWriter writer;
        for (const ResEntry& e : entries) writer.Add(e, e.data.data(), e.data.size());
        TCompressedSetWriter::TParts made = writer.Finish();
        TParts p;
        TLeReader header(made.index.data(), made.index.size(), "test");
        header.Skip(4, "magic");
        // The second header word is the inflated size, so raw is sized to exactly what the index
        // says it holds.
        Bytes raw(header.ReadU32("size"));
        header.Skip(4, "crc");
        // Offset 12 skips the three header words. EXPECT rather than ASSERT lets the function
        // still return parts when inflation fails.
        EXPECT_EQ(TDeflate::Inflate(made.index.data() + 12, made.index.size() - 12, raw.data(), raw.size()),
                  TDeflate::EInflate::Ok);
        // Entry 0 is the block list, because Index writes it first. The rest are records whose
        // data is their place.
        std::vector<ResEntry> index = TResStreamReader::Read(raw);
        TLeReader list(index[0].data.data(), index[0].data.size(), "test");
        p.flags = list.ReadU32("flags");
        while (!list.AtEnd()) p.blocks.push_back({list.ReadU32("a"), list.ReadU32("b"), list.ReadU32("c")});
        p.records.assign(index.begin() + 1, index.end());
        p.blockBytes = std::move(made.blocks);
        return p;
    }

    // Rebuilds the index in the same layout that Of parses: magic, raw size, CRC of the deflated
    // bytes, then the bytes. The magic parameter lets a case write an unknown format.
    Bytes Index(uint32_t magic = TCompressedSet::KIndexMagic) const {
        ResEntry list = MakeEntry(ResId::Number(RT_RCDATA), ResId::Name(TCompressedSet::KBlocksName), 0, {});
        TLeWriter w(list.data);
        w.PutU32(flags);
        for (const auto& b : blocks)
            for (uint32_t v : b) w.PutU32(v);
        std::vector<ResEntry> all{list};
        all.insert(all.end(), records.begin(), records.end());
        const Bytes raw = TResStreamWriter::Write(all);
        const Bytes deflated = TDeflate::Compress(raw.data(), raw.size(), 6);
        Bytes out;
        TLeWriter o(out);
        o.PutU32(magic);
        o.PutU32(static_cast<uint32_t>(raw.size()));
        // The CRC covers the deflated bytes, not the raw stream. This is why flipping a byte at
        // offset 9, inside this field, is reported as a CRC error.
        o.PutU32(TDeflate::Crc32(deflated.data(), deflated.size()));
        o.PutBytes(deflated);
        return out;
    }

    // A Linux program whose overlay is this set.
    Bytes File(const Bytes& index) const {
        // The index goes first, then block b under BlockName(b). Dropping an entry from blockBytes
        // therefore leaves a listed block with no resource.
        std::vector<ResEntry> stream{MakeEntry(ResId::Number(RT_RCDATA), ResId::Name(TCompressedSet::KIndexName), 0, index)};
        for (size_t b = 0; b < blockBytes.size(); ++b)
            stream.push_back(MakeEntry(ResId::Number(RT_RCDATA), ResId::Name(TCompressedSet::BlockName(b)), 0, blockBytes[b]));
        Bytes file = KPrefix;
        const Bytes s = TResStreamWriter::Write(stream);
        file.insert(file.end(), s.begin(), s.end());
        // The true argument is what makes ReadViews report the overlay as compressed, as the last
        // test checks.
        const Bytes trailer = TOverlay::Trailer(s.size(), true);
        file.insert(file.end(), trailer.begin(), trailer.end());
        return file;
    }
    Bytes File() const { return File(Index()); }

    // Block b with other bytes of the same kind, its CRC-32 updated so that only the content is wrong.
    void ReplaceBlock(size_t b, Bytes bytes) {
        // Only the deflated size and CRC follow the new bytes. The inflated size at [1] is kept,
        // so any fault shows up only while inflating.
        blocks[b][0] = static_cast<uint32_t>(bytes.size());
        blocks[b][2] = TDeflate::Crc32(bytes.data(), bytes.size());
        blockBytes[b] = std::move(bytes);
    }
};

// Loads the overlay from a whole in-memory image rather than from a file on disk.
TModuleResources Load(const Bytes& file) { return TModuleResources::FromImage(file.data(), file.size()); }

TEST(CompressedSet, RecordsReadBackWithTheirHeadersAndInOrder) {
    const std::vector<ResEntry> records = Records();
    const TParts parts = TParts::Of(records);
    // Five blocks, as the Records comment lays out.
    EXPECT_EQ(parts.blocks.size(), 5u);
    // Blocks are deflated on several threads; the parts do not depend on which ends first.
    EXPECT_EQ(TParts::Of(records).blockBytes, parts.blockBytes);
    const TModuleResources res = Load(parts.File());
    EXPECT_TRUE(res.Problems().empty());
    ASSERT_TRUE(res.CompressedSet());
    const std::vector<ResEntry>& read = res.Overlay();
    ASSERT_EQ(read.size(), records.size());
    // The unpacked stream is the plain one byte for byte, headers included.
    EXPECT_EQ(TResStreamWriter::Write(read), TResStreamWriter::Write(records));
    const TResView* big = res.FindView(ResId::Number(RT_RCDATA), ResId::Name("BIG"));
    ASSERT_TRUE(big);
    EXPECT_EQ(Bytes(big->data, big->data + big->size), records[40].data);
    // The zero-length record must still be found and give zero bytes.
    EXPECT_EQ(res.Data(ResId::Number(RT_RCDATA), ResId::Name("EMPTY")).size(), 0u);
}

// Listing needs only the index; a block is inflated when one of its records is read, so a
// damaged block spoils only its own records, each read naming it.
TEST(CompressedSet, BlocksInflateOnlyWhenReadAndDamageStaysInItsBlock) {
    TParts parts = TParts::Of(Records());
    // Flipping a byte in the middle of block 2 leaves the index CRC stale. Loading still reports
    // nothing, because blocks are not checked until read.
    parts.blockBytes[2][parts.blockBytes[2].size() / 2] ^= 0x55;
    const TModuleResources res = Load(parts.File());
    EXPECT_TRUE(res.Problems().empty());
    // Icon 1 is in block 0 and icon 70 in a later image block, so both are found although block 2
    // is bad.
    EXPECT_NE(res.FindView(ResId::Number(RT_ICON), ResId::Number(1)), nullptr);
    EXPECT_NE(res.FindView(ResId::Number(RT_ICON), ResId::Number(70)), nullptr);
    // The second attempt shows that a failed inflation is not remembered as a success. Each read
    // throws again and names the same block.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // Icon 41 is the first image after BIG and EMPTY, so it lies in block 2.
            res.Data(ResId::Number(RT_ICON), ResId::Number(41));
            ADD_FAILURE() << "a damaged block was read";
        } catch (const EResDamaged& e) {
            EXPECT_EQ(e.Part(), "block 2");
        }
    }
}

TEST(CompressedSet, ReadersOnManyThreadsShareOneInflatedBlock) {
    const TModuleResources res = Load(TParts::Of(Records()).File());
    std::vector<const uint8_t*> seen(8);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] { seen[t] = res.FindView(ResId::Number(RT_ICON), ResId::Number(5))->data; });
    for (std::thread& t : threads) t.join();
    for (const uint8_t* p : seen) EXPECT_EQ(p, seen[0]);
}

// Before a copy of everything, blocks inflate on other threads; the reads give what they gave,
// and a damaged block is still reported to its reader.
TEST(CompressedSet, ReadingAheadInflatesEveryBlockAndLeavesDamageToItsReader) {
    const std::vector<ResEntry> records = Records();
    TParts parts = TParts::Of(records);
    parts.blockBytes[2][parts.blockBytes[2].size() / 2] ^= 0x55;
    const TModuleResources res = Load(parts.File());
    res.ReadAhead();
    // Polls for up to 20 seconds. Only 4 of the 5 blocks can inflate, because block 2 is damaged
    // and does not count.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (res.CompressedSet()->InflatedBlocks() < 4 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(res.CompressedSet()->InflatedBlocks(), 4u);
    const TSharedBytes first = res.Data(ResId::Number(RT_ICON), ResId::Number(1));
    // A block inflated ahead of time gives the same bytes as a read that inflates it.
    EXPECT_EQ(Bytes(first.data(), first.data() + first.size()), records[0].data);
    try {
        res.Data(ResId::Number(RT_ICON), ResId::Number(41));
        ADD_FAILURE() << "a damaged block was read";
    } catch (const EResDamaged& e) {
        EXPECT_EQ(e.Part(), "block 2");
    }
    // Resources that go while their blocks are still inflating wait for them to stop.
    for (int i = 0; i < 5; ++i) Load(TParts::Of(records).File()).ReadAhead();
}

// Damage found when the set is read: the overlay counts as no resources and says why.
TEST(CompressedSet, DamagedIndexOrBlockListIsAProblemAndNoResources) {
    struct TCase {
        const char* name;
        std::function<Bytes(TParts&)> make;
        const char* message;
    };
    // Keeps the first keep bytes of b.
    const auto cut = [](Bytes b, size_t keep) { return Bytes(b.begin(), b.begin() + ptrdiff_t(keep)); };
    const TCase cases[] = {
        {"index cut in its header", [&](TParts& p) { return p.File(cut(p.Index(), 7)); }, "runs past the end"},
        {"index cut in its data", [&](TParts& p) { Bytes i = p.Index(); return p.File(cut(i, i.size() - 9)); }, "index"},
        {"unknown index format", [](TParts& p) { return p.File(p.Index(0x12345678)); }, "unknown format"},
        {"index CRC wrong", [](TParts& p) { Bytes i = p.Index(); i[9] ^= 1; return p.File(i); }, "index: wrong CRC-32"},
        {"index bomb", [](TParts& p) {
             Bytes i = p.Index();
             // Offset 4 is the stated inflated size. 0x7FFFFFFF must be refused before anything of
             // that size is allocated.
             TLeWriter::StoreU32(i.data() + 4, 0x7FFFFFFF);
             return p.File(i);
         }, "inflated size"},
        {"index stated too long", [](TParts& p) {
             Bytes i = p.Index();
             // One byte more than the data inflates to, so the reader reports that it got less.
             TLeWriter::StoreU32(i.data() + 4, TLeReader::LoadU32(i.data() + 4) + 1);
             return p.File(i);
         }, "less than its stated size"},
        {"index stated too short", [](TParts& p) {
             Bytes i = p.Index();
             TLeWriter::StoreU32(i.data() + 4, TLeReader::LoadU32(i.data() + 4) - 1);
             return p.File(i);
         }, "more than its stated size"},
        {"block missing", [](TParts& p) { p.blockBytes.pop_back(); return p.File(); }, "block 4: is missing"},
        {"block cut", [](TParts& p) { p.blockBytes[1].pop_back(); return p.File(); }, "QVZBLK1: holds"},
        {"block bomb", [](TParts& p) { p.blocks[0][1] = 0x7FFFFFFF; return p.File(); }, "block 0: states"},
        {"block beyond the deflate ratio", [](TParts& p) { p.blocks[0][1] = p.blocks[0][0] * 1100; return p.File(); },
         "block 0: states"},
        {"block list short of a block", [](TParts& p) { p.blocks.pop_back(); return p.File(); }, "lies outside its block"},
        {"record outside its block", [](TParts& p) {
             // Offset 4 of a place is the record's offset. Setting it 2 bytes before the end of
             // block 0 makes record 3's 40000 bytes run past that block.
             TLeWriter::StoreU32(p.records[3].data.data() + 4, p.blocks[0][1] - 2);
             return p.File();
         }, "lies outside its block"},
        {"record in no block", [](TParts& p) { TLeWriter::StoreU32(p.records[3].data.data(), 9); return p.File(); },
         "lies outside its block"},
        {"record place cut", [](TParts& p) { p.records[3].data.resize(10); return p.File(); }, "runs past the end"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TParts parts = TParts::Of(Records());
        const Bytes file = c.make(parts);
        const TModuleResources res = Load(file);
        // Each case gives exactly one problem, and the whole overlay is dropped rather than partly
        // kept.
        ASSERT_EQ(res.Problems().size(), 1u);
        EXPECT_NE(res.Problems()[0].find(c.message), std::string::npos) << res.Problems()[0];
        EXPECT_TRUE(res.Overlay().empty());
        EXPECT_EQ(res.FindView(ResId::Number(RT_ICON), ResId::Number(1)), nullptr);
    }
}

// Damage found when a block is read: the read throws EResDamaged naming the block, having
// allocated no more than the block's stated size.
TEST(CompressedSet, DamagedBlockDataIsAnErrorWhenRead) {
    struct TCase {
        const char* name;
        std::function<void(TParts&)> damage;
        const char* message;
    };
    const TCase cases[] = {
        {"wrong CRC", [](TParts& p) { p.blocks[1][2] ^= 1; }, "wrong CRC-32"},
        {"bad deflate data", [](TParts& p) { p.ReplaceBlock(1, Bytes(p.blockBytes[1].size(), 0xEE)); }, "damaged"},
        {"deflate data cut", [](TParts& p) {
             Bytes b = p.blockBytes[1];
             b.resize(b.size() / 2);
             p.ReplaceBlock(1, b);
         }, "damaged or cut short"},
        {"inflates to more", [](TParts& p) {
             // Block 1 holds only BIG, so 100 extra bytes make the data inflate past the stated
             // size.
             Bytes more = Records()[40].data;
             more.resize(more.size() + 100);
             p.ReplaceBlock(1, TDeflate::Compress(more.data(), more.size(), 6));
         }, "more than its stated size"},
        {"inflates to less", [](TParts& p) { p.blocks[1][1] += 1; }, "less than its stated size"},
        {"bytes after the stream", [](TParts& p) {
             // A zero byte after the deflate stream's end must count as damage, not be ignored.
             Bytes b = p.blockBytes[1];
             b.push_back(0);
             p.ReplaceBlock(1, b);
         }, "damaged"},
        {"a bomb within the limits", [](TParts& p) {
             // The stated size bounds what is written, not the data.
             const Bytes zeros(200 << 20, 0);
             p.ReplaceBlock(1, TDeflate::Compress(zeros.data(), zeros.size(), 9));
         }, "more than its stated size"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TParts parts = TParts::Of(Records());
        c.damage(parts);
        const TModuleResources res = Load(parts.File());
        // Problems()[0] is evaluated only if the assertion fails, when at least one problem
        // exists.
        ASSERT_TRUE(res.Problems().empty()) << res.Problems()[0];
        // Block 0 is untouched, so its records still read.
        EXPECT_NE(res.FindView(ResId::Number(RT_ICON), ResId::Number(1)), nullptr);
        try {
            res.Data(ResId::Number(RT_RCDATA), ResId::Name("BIG"));
            ADD_FAILURE() << "read";
        } catch (const EResDamaged& e) {
            EXPECT_EQ(e.Part(), "block 1");
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Overlay() copies every record, so it also meets the damaged block and throws.
        EXPECT_THROW(res.Overlay(), EResDamaged);
    }
}

// Icon bitmaps, other images and a text: each kind fills blocks of its own (0, 1, 2), the
// bitmaps stored filtered.
std::vector<ResEntry> WithBitmaps() {
    using test::BitmapImage;
    using test::TMask;
    // Index 0 is TEXT. Icons 1, 3 and 4 are bitmaps and icon 2 is plain payload, which the
    // following tests rely on by index.
    return {MakeEntry(ResId::Number(RT_RCDATA), ResId::Name("TEXT"), 0, Payload(3000, 1)),
            MakeEntry(ResId::Number(RT_ICON), ResId::Number(1), 1041, BitmapImage(48, 48, 32, TMask::FromAlpha)),
            MakeEntry(ResId::Number(RT_ICON), ResId::Number(2), 1041, Payload(5000, 2)),
            MakeEntry(ResId::Number(RT_ICON), ResId::Number(3), 1041, BitmapImage(16, 16, 24, TMask::Other)),
            MakeEntry(ResId::Number(RT_ICON), ResId::Number(4), 1041, BitmapImage(32, 32, 32, TMask::Other))};
}

TEST(CompressedSet, IconBitmapsAreStoredFilteredInBlocksOfTheirOwnAndReadBackAsTheyWere) {
    const std::vector<ResEntry> records = WithBitmaps();
    const TParts parts = TParts::Of(records);
    ASSERT_EQ(parts.blocks.size(), 3u);
    // The bitmap records have 20-byte places: block at 0 (all in block 0), the form at 12 and the
    // unfiltered size at 16.
    for (size_t i : {1, 3, 4}) {
        SCOPED_TRACE(i);
        const Bytes& place = parts.records[i].data;
        ASSERT_EQ(place.size(), 20u);
        EXPECT_EQ(TLeReader::LoadU32(place.data()), 0u);
        EXPECT_EQ(TLeReader::LoadU32(place.data() + 12), TCompressedSet::KFilteredBitmap);
        EXPECT_EQ(TLeReader::LoadU32(place.data() + 16), records[i].data.size());
    }
    // A plain record keeps the 12-byte place of block, offset and size.
    EXPECT_EQ(parts.records[2].data.size(), 12u);
    const TModuleResources res = Load(parts.File());
    EXPECT_TRUE(res.Problems().empty());
    // The filter is undone on read, so the stream equals the input byte for byte.
    EXPECT_EQ(TResStreamWriter::Write(res.Overlay()), TResStreamWriter::Write(records));
}

TEST(CompressedSet, DamagedFilteredRecordsAreDesignedErrors) {
    struct TCase {
        const char* name;
        std::function<void(TParts&)> damage;
        const char* message;
        bool whenRead;  // found when the block is read, not when the set is
    };
    // Points into the place of records[1], the first filtered bitmap.
    const auto field = [](TParts& p, size_t offset) { return p.records[1].data.data() + offset; };
    const TCase cases[] = {
        {"unknown form", [&](TParts& p) { TLeWriter::StoreU32(field(p, 12), 7); }, "unknown form", false},
        {"size beyond what the bytes can give", [&](TParts& p) { TLeWriter::StoreU32(field(p, 16), 0x7FFFFFF0); },
         "states a size", false},
        {"a field more", [](TParts& p) { p.records[1].data.resize(24); }, "does not know", false},
        {"form without its size", [](TParts& p) { p.records[1].data.resize(16); }, "runs past the end", false},
        {"size other than the image's", [&](TParts& p) { TLeWriter::StoreU32(field(p, 16), TLeReader::LoadU32(field(p, 16)) - 4); },
         "does not decode", true},
        {"unknown predictor in the block", [](TParts& p) {
             // Inflates block 0 into its stated size, changes one byte inside record 1's filtered
             // data to 9, and re-deflates with the size and CRC matched, so only the filtered
             // contents are wrong.
             Bytes block(p.blocks[0][1]);
             TDeflate::Inflate(p.blockBytes[0].data(), p.blockBytes[0].size(), block.data(), block.size());
             block[TLeReader::LoadU32(p.records[1].data.data() + 4) + 41] = 9;
             p.ReplaceBlock(0, TDeflate::Compress(block.data(), block.size(), 6));
         }, "does not decode", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TParts parts = TParts::Of(WithBitmaps());
        c.damage(parts);
        const TModuleResources res = Load(parts.File());
        // Cases found when the set is read behave like the index damage above: one problem and no
        // overlay.
        if (!c.whenRead) {
            ASSERT_EQ(res.Problems().size(), 1u);
            EXPECT_NE(res.Problems()[0].find(c.message), std::string::npos) << res.Problems()[0];
            EXPECT_TRUE(res.Overlay().empty());
            continue;
        }
        ASSERT_TRUE(res.Problems().empty()) << res.Problems()[0];
        // TEXT lies in another block, so it still reads while the bitmap block fails.
        const TSharedBytes text = res.Data(ResId::Number(RT_RCDATA), ResId::Name("TEXT"));
        EXPECT_EQ(Bytes(text.data(), text.data() + text.size()), WithBitmaps()[0].data);
        try {
            res.Data(ResId::Number(RT_ICON), ResId::Number(1));
            ADD_FAILURE() << "read";
        } catch (const EResDamaged& e) {
            EXPECT_EQ(e.Part(), "block 0");
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(CompressedSet, OverlayWriterEndsACompressedOverlayWithItsOwnTrailer) {
    const Bytes file = TParts::Of(Records()).File();
    const TOverlay::TInfo info = TOverlay::ReadViews(file.data(), file.size());
    EXPECT_EQ(info.state, TOverlay::EState::Found);
    EXPECT_TRUE(info.compressed);
    // The last 16 bytes are the trailer. The 8-byte tag sits just before its last 8 bytes.
    EXPECT_EQ(Bytes(file.end() - 16, file.end() - 8), test::BytesOf("QVZRES01"));
}

}  // namespace
}  // namespace qv
