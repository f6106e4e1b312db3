// The little-endian writer against the bounds-checked reader: fields round-trip, padding lands
// on the alignment, and a read past the end names the container, the field and the offset.
#include <gtest/gtest.h>

#include <functional>

#include "platform/res/EResFormatError.h"
#include "platform/io/TLeReader.h"
#include "platform/io/TLeWriter.h"

namespace qv {
namespace {

TEST(LeCodec, FieldsRoundTripInLittleEndianOrder) {
    struct TCase {
        uint8_t u8;
        uint16_t u16;
        uint32_t u32;
        uint64_t u64;
    };
    const TCase cases[] = {{0, 0, 0, 0},
                           {0xFF, 0xFFFF, 0xFFFFFFFFu, ~uint64_t{0}},
                           {0x01, 0x0102, 0x01020304u, 0x0102030405060708ull},
                           {0x80, 0x8001, 0x80000001u, 0x8000000000000001ull}};
    Bytes bytes;
    TLeWriter out(bytes);
    for (const TCase& c : cases) {
        out.PutU8(c.u8);
        out.PutU16(c.u16);
        out.PutU32(c.u32);
        out.PutU64(c.u64);
    }
    // Each case writes 1 + 2 + 4 + 8 = 15 bytes with no padding in between.
    ASSERT_EQ(bytes.size(), 15 * std::size(cases));
    // The third case, byte for byte: lowest byte first.
    const Bytes third(bytes.begin() + 30, bytes.begin() + 45);
    EXPECT_EQ(third, (Bytes{0x01, 0x02, 0x01, 0x04, 0x03, 0x02, 0x01, 8, 7, 6, 5, 4, 3, 2, 1}));

    TLeReader in(bytes.data(), bytes.size(), "test");
    for (const TCase& c : cases) {
        EXPECT_EQ(in.ReadU8("u8"), c.u8);
        EXPECT_EQ(in.ReadU16("u16"), c.u16);
        EXPECT_EQ(in.ReadU32("u32"), c.u32);
        EXPECT_EQ(in.ReadU64("u64"), c.u64);
    }
    // The reader consumes exactly what was written, no more and no less.
    EXPECT_TRUE(in.AtEnd());
}

TEST(LeCodec, StringsBytesAndPatchesRoundTrip) {
    Bytes bytes;
    TLeWriter out(bytes);
    // Writes a placeholder so PatchU32 can fill it after later writes.
    out.PutU32(0);  // filled in below
    EXPECT_TRUE(out.PutZString16(u"名前 name"));
    EXPECT_TRUE(out.PutZString16(u""));
    // An embedded zero would end the string on read, so the writer refuses it. The Offset check
    // below shows that a refused string adds no bytes.
    EXPECT_FALSE(out.PutZString16(std::u16string(u"a\0b", 3)));  // could not be read back
    const size_t before = out.Size();
    out.PutBytes(Bytes{9, 8, 7});
    out.PatchU32(0, 0xCAFEF00D);

    TLeReader in(bytes.data(), bytes.size(), "test");
    EXPECT_EQ(in.ReadU32("size"), 0xCAFEF00Du);
    EXPECT_EQ(in.ReadZString16("name"), u"名前 name");
    EXPECT_EQ(in.ReadZString16("empty"), u"");
    // After two strings the reader is exactly where the writer stood before PutBytes.
    EXPECT_EQ(in.Offset(), before);
    const uint8_t* tail = in.ReadBytes(3, "tail");
    EXPECT_EQ(Bytes(tail, tail + 3), (Bytes{9, 8, 7}));
}

TEST(LeCodec, PaddingReachesTheAlignmentOnBothSides) {
    for (size_t alignment : {1u, 2u, 4u, 8u}) {
        for (size_t lead = 0; lead <= 9; ++lead) {
            Bytes bytes(lead, 0xAA);
            TLeWriter out(bytes);
            // For example, lead 5 and alignment 4 give 3 zero bytes, and the marker lands at 8.
            out.AlignTo(alignment);
            out.PutU8(0x55);
            const size_t at = bytes.size() - 1;
            EXPECT_EQ(at % alignment, 0u) << lead << " by " << alignment;
            EXPECT_LT(at - lead, alignment);
            EXPECT_EQ(at - lead, TLeWriter::PaddingTo(lead, alignment));
            for (size_t i = lead; i < at; ++i) EXPECT_EQ(bytes[i], 0);

            TLeReader in(bytes.data(), bytes.size(), "test");
            // The reader skips the same padding that the writer added.
            in.Skip(lead, "lead");
            in.AlignTo(alignment, "padding");
            EXPECT_EQ(in.ReadU8("marker"), 0x55);
        }
    }
}

TEST(LeCodec, ReadsPastTheEndNameFieldAndOffset) {
    const Bytes bytes{1, 2, 3, 4, 5, 6};
    struct TCase {
        const char* what;
        std::function<void(TLeReader&)> read;
        const char* message;
    };
    const TCase cases[] = {
        {"u64 in 6 bytes", [](TLeReader& r) { r.ReadU64("Length"); },
         "blob: Length runs past the end (8 bytes wanted, 6 left) at offset 100"},
        {"u32 after 4", [](TLeReader& r) { r.Skip(4, "lead"); r.ReadU32("Size"); },
         "blob: Size runs past the end (4 bytes wanted, 2 left) at offset 104"},
        {"u16 at the end", [](TLeReader& r) { r.Seek(6, "end"); r.ReadU16("Id"); },
         "blob: Id runs past the end (2 bytes wanted, 0 left) at offset 106"},
        {"u8 at the end", [](TLeReader& r) { r.Skip(6, "all"); r.ReadU8("Flag"); },
         "blob: Flag runs past the end (1 bytes wanted, 0 left) at offset 106"},
        {"unterminated string", [](TLeReader& r) { r.Skip(2, "lead"); r.ReadZString16("Name"); },
         "blob: Name has no terminating zero at offset 102"},
        {"seek outside", [](TLeReader& r) { r.Seek(7, "Start"); },
         "blob: Start points past the end (size 6) at offset 107"},
        {"sub-range outside", [](TLeReader& r) { r.Sub(4, 3, "Header"); },
         "blob: Header (3 bytes) runs past the end at offset 104"},
        {"bytes outside", [](TLeReader& r) { r.Skip(1, "lead"); r.ReadBytes(6, "Data"); },
         "blob: Data runs past the end (6 bytes wanted, 5 left) at offset 101"},
    };
    for (const TCase& c : cases) {
        // The last argument is a base offset added to the positions in messages. "u32 after 4"
        // skips to 4, so it reports offset 104 with 2 bytes left.
        TLeReader r(bytes.data(), bytes.size(), "blob", 100);
        try {
            c.read(r);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const EResFormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
}

}  // namespace
}  // namespace qv
