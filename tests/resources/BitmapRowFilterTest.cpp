// The filtered form of icon bitmaps: exact round trips for every layout it takes, other images
// left alone, and damaged encoded bytes refused without reading or writing outside.
#include <gtest/gtest.h>

#include "platform/io/TDeflate.h"
#include "platform/io/TLeWriter.h"
#include "platform/res/TBitmapRowFilter.h"
#include "tests/resources/ResTestSupport.h"

namespace qv {
namespace {

using test::BitmapImage;
using test::TMask;

TEST(BitmapRowFilter, EveryLayoutComesBackByteForByte) {
    struct TCase {
        const char* name;
        int width, height, bits;
        TMask mask;
        bool maskLeftOut;
    };
    const TCase cases[] = {
        {"32 bits, mask from alpha", 48, 48, 32, TMask::FromAlpha, true},
        {"32 bits, mask of its own", 32, 32, 32, TMask::Other, false},
        {"32 bits, padding bits set in the mask", 20, 20, 32, TMask::PaddingSet, false},
        {"24 bits, padded rows", 5, 7, 24, TMask::Other, false},
        {"one pixel", 1, 1, 32, TMask::FromAlpha, true},
        {"wide and flat", 300, 2, 32, TMask::FromAlpha, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes image = BitmapImage(c.width, c.height, c.bits, c.mask);
        ASSERT_TRUE(TBitmapRowFilter::Applies(image.data(), image.size()));
        const Bytes encoded = TBitmapRowFilter::Encode(image.data(), image.size());
        const size_t stride = size_t((c.width * c.bits + 31) / 32) * 4;
        EXPECT_EQ(encoded.size() == 41 + size_t(c.height) * (1 + stride), c.maskLeftOut);
        ASSERT_EQ(TBitmapRowFilter::DecodedSize(encoded.data(), encoded.size()), image.size());
        Bytes decoded(image.size(), 0xCD);
        ASSERT_TRUE(TBitmapRowFilter::Decode(encoded.data(), encoded.size(), decoded.data(), decoded.size()));
        EXPECT_EQ(decoded, image);
        EXPECT_LE(image.size(), TBitmapRowFilter::MaxDecodedSize(encoded.size()));
    }
}

// What it is for: a drawn icon's rows deflate smaller filtered than as they are.
TEST(BitmapRowFilter, ADrawnImageDeflatesSmallerFiltered) {
    const Bytes image = BitmapImage(48, 48, 32, TMask::FromAlpha);
    const Bytes encoded = TBitmapRowFilter::Encode(image.data(), image.size());
    EXPECT_LT(TDeflate::Compress(encoded.data(), encoded.size(), 6).size(),
              TDeflate::Compress(image.data(), image.size(), 6).size() * 9 / 10);
}

TEST(BitmapRowFilter, OtherImagesAreNotTaken) {
    struct TCase {
        const char* name;
        size_t offset;   // of a header field to change, or of the end when size is the field
        uint32_t value;  // written as u32 (u16 for offsets 12 and 14)
    };
    const TCase cases[] = {
        {"8 bits with palette", 14, 8},    {"16 bits", 14, 16},         {"bit fields", 16, 3},
        {"palette given", 32, 2},          {"two planes", 12, 2},       {"header of another size", 0, 108},
        {"no width", 4, 0},                {"odd height", 8, 31},       {"top-down (negative) height", 8, uint32_t(-32)},
        {"taller than it says", 8, 34},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image = BitmapImage(16, 16, 32, TMask::FromAlpha);
        if (c.offset == 12 || c.offset == 14)
            TLeWriter::StoreU16(image.data() + c.offset, uint16_t(c.value));
        else
            TLeWriter::StoreU32(image.data() + c.offset, c.value);
        EXPECT_FALSE(TBitmapRowFilter::Applies(image.data(), image.size()));
    }
    Bytes image = BitmapImage(16, 16, 32, TMask::FromAlpha);
    image.push_back(0);
    EXPECT_FALSE(TBitmapRowFilter::Applies(image.data(), image.size()));
    image.resize(image.size() - 2);
    EXPECT_FALSE(TBitmapRowFilter::Applies(image.data(), image.size()));
    EXPECT_FALSE(TBitmapRowFilter::Applies(image.data(), 39));
}

TEST(BitmapRowFilter, DamagedEncodedBytesAreRefused) {
    const Bytes image = BitmapImage(24, 24, 32, TMask::FromAlpha);
    const Bytes encoded = TBitmapRowFilter::Encode(image.data(), image.size());
    Bytes out(image.size());
    // Cut anywhere, or one byte too many: the sizes no longer agree.
    for (size_t keep = 0; keep < encoded.size(); ++keep) {
        const Bytes cut(encoded.begin(), encoded.begin() + ptrdiff_t(keep));
        EXPECT_FALSE(TBitmapRowFilter::Decode(cut.data(), cut.size(), out.data(), out.size())) << keep;
    }
    Bytes longer = encoded;
    longer.push_back(0);
    EXPECT_FALSE(TBitmapRowFilter::Decode(longer.data(), longer.size(), out.data(), out.size()));
    struct TCase {
        const char* name;
        size_t offset;
        uint8_t value;
    };
    const TCase cases[] = {
        {"unknown predictor", 41 + 5 * (1 + 96), 5},
        {"unknown mask form", 40, 2},
        {"mask stored but not there", 40, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = encoded;
        damaged[c.offset] = c.value;
        EXPECT_FALSE(TBitmapRowFilter::Decode(damaged.data(), damaged.size(), out.data(), out.size()));
    }
    // Only alpha gives a mask: a 24-bit image's cannot be left out.
    const Bytes image24 = BitmapImage(24, 24, 24, TMask::Other);
    Bytes encoded24 = TBitmapRowFilter::Encode(image24.data(), image24.size());
    encoded24[40] = 0;
    encoded24.resize(encoded24.size() - 24 * 4);
    Bytes out24(image24.size());
    EXPECT_FALSE(TBitmapRowFilter::Decode(encoded24.data(), encoded24.size(), out24.data(), out24.size()));
    // The caller's size must be the one the header gives.
    EXPECT_FALSE(TBitmapRowFilter::Decode(encoded.data(), encoded.size(), out.data(), out.size() - 1));
    Bytes more(image.size() + 1);
    EXPECT_FALSE(TBitmapRowFilter::Decode(encoded.data(), encoded.size(), more.data(), more.size()));
}

}  // namespace
}  // namespace qv
