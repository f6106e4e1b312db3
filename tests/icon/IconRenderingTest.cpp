// Turning icon images into bitmaps, choosing an image, and the two drawing routines.
#include <gtest/gtest.h>

#include <climits>

#include "IconTestFiles.h"
#include "icon/BlendRows.h"
#include "icon/IconDrawing.h"
#include "icon/TQVIcon.h"
#include "platform/bitmap/TBitmapSurface.h"
#include "platform/io/TByteSpanStream.h"

namespace qv {
namespace {

using test::Get16;
using test::Get32;
using test::MakeIconFile;
using test::MakeTestImage;
using test::TTestImage;

// Packs the images into an icon file in memory with the default layout (directory order, no gaps)
// and loads it through a byte-span stream over that buffer, so each test builds its icon without
// touching the disk.
TQVIcon LoadIcon(const std::vector<TTestImage>& images) {
    const Bytes file = MakeIconFile(images);
    TByteSpanStream stream(file.data(), file.size());
    TQVIcon icon;
    icon.LoadFromStream(stream);
    return icon;
}

// A 32-bit icon image from its pixels and transparent mask bits, both given top row first.
TTestImage Make32(int w, int h, const std::vector<uint32_t>& pixels, const std::vector<bool>& transparent) {
    TTestImage image = MakeTestImage(uint8_t(w), uint8_t(h), 32);
    // Each mask row is padded to a whole 32-bit word: for w = 3 that is (3 + 31) / 32 * 4 = 4
    // bytes.
    const size_t maskStride = size_t((w + 31) / 32 * 4);
    // The colour bits are placed straight after the 40-byte header, and the mask after the w * h *
    // 4 colour bytes.
    const size_t maskStart = 40 + size_t(w * h * 4);
    // Clearing the mask first makes every pixel opaque; otherwise the pattern bytes from
    // MakeTestImage would leave stray transparent bits.
    std::fill(image.Block.begin() + long(maskStart), image.Block.end(), 0);
    for (int y = 0; y < h; ++y) {
        // Icon files hold the bottom row first, so caller row y = 0 lands in file row h - 1.
        const int fileRow = h - 1 - y;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixels[size_t(y * w + x)];
            // Each pixel is stored low byte first, four bytes per pixel.
            for (int b = 0; b < 4; ++b) image.Block[40 + size_t((fileRow * w + x) * 4 + b)] = uint8_t(p >> (8 * b));
            // Mask bits run from the high bit of each byte: x = 0 sets 0x80, and x = 9 sets 0x40
            // in the row's second byte.
            if (transparent[size_t(y * w + x)])
                image.Block[maskStart + size_t(fileRow) * maskStride + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
    }
    return image;
}

// Raw pixel values here are the same values that Pixel reads back, alpha in the top byte.
TDIBitmap Solid(int w, int h, uint32_t pixel) {
    TDIBitmap b(w, h, 32);
    b.Fill(pixel);
    return b;
}

// Expected total sizes of the image and mask bitmap files made from one icon image, and the image
// file's offset to its pixel bits.
struct BitmapFileCase {
    uint8_t width, height;
    uint16_t bitCount;
    size_t imageSize, imageOffset, maskSize;
};

TEST(IconRenderingTest, BitmapFilesHaveTheDesignedLayout) {
    // Worked sizes: 48 x 48 at 32 bits is 14 + 40 + 48 * 48 * 4 = 9270 with bits at 54, and its
    // mask is 62 + 48 rows of 8 bytes = 446; 16 x 16 at 8 bits adds a 1024-byte table, so the bits
    // start at 1078; 15 pixels at 24 bits is 45 bytes padded to 48 per row, 720 in all.
    const BitmapFileCase cases[] = {
        {48, 48, 32, 9270, 54, 446},
        {16, 16, 8, 1334, 1078, 14 + 40 + 8 + 64},
        {15, 15, 24, 14 + 40 + 720, 54, 14 + 40 + 8 + 60},
        {32, 32, 1, 14 + 40 + 8 + 128, 62, 14 + 40 + 8 + 128},
    };
    for (const BitmapFileCase& c : cases) {
        SCOPED_TRACE(c.imageSize);
        const TQVIcon icon = LoadIcon({MakeTestImage(c.width, c.height, c.bitCount)});
        const Bytes image = icon.GetImageBitmapFile(0);
        const Bytes mask = icon.GetMaskBitmapFile(0);
        ASSERT_EQ(image.size(), c.imageSize);
        ASSERT_EQ(mask.size(), c.maskSize);
        for (const Bytes* file : {&image, &mask}) {
            // The file type "BM", read as a little-endian 16-bit value.
            EXPECT_EQ(Get16(*file, 0), 0x4D42);
            EXPECT_EQ(Get32(*file, 2), file->size());  // patched after writing
            EXPECT_EQ(Get32(*file, 6), 0u);
            // A 40-byte info header follows the 14-byte file header in both files.
            EXPECT_EQ(Get32(*file, 14), 40u);
            EXPECT_EQ(Get32(*file, 18), c.width);
            EXPECT_EQ(Get32(*file, 22), c.height);  // not the doubled header height
            EXPECT_EQ(Get16(*file, 26), 1);
            // Compression and image size are both zero.
            EXPECT_EQ(Get32(*file, 30), 0u);
            EXPECT_EQ(Get32(*file, 34), 0u);
            // Both resolution fields are written as 1, and the colour-used and colour-important
            // fields as 0.
            EXPECT_EQ(Get32(*file, 38), 1u);
            EXPECT_EQ(Get32(*file, 42), 1u);
            EXPECT_EQ(Get32(*file, 46), 0u);
            EXPECT_EQ(Get32(*file, 50), 0u);
        }
        EXPECT_EQ(Get32(image, 10), c.imageOffset);
        EXPECT_EQ(Get16(image, 28), c.bitCount);
        // The mask's bits start after its two-entry, 8-byte palette: 14 + 40 + 8 = 62.
        EXPECT_EQ(Get32(mask, 10), 62u);
        EXPECT_EQ(Get16(mask, 28), 1);
        // Palette entry 0 is black and entry 1 is white, each stored as blue, green, red and a
        // zero byte.
        EXPECT_EQ(Bytes(mask.begin() + 54, mask.begin() + 62), (Bytes{0, 0, 0, 0, 255, 255, 255, 0}));
    }
}

TEST(IconRenderingTest, BitmapsHaveTheDirectorySizeAndTheIconsRowsTopFirst) {
    // Each depth uses its own pattern seed, so the blocks differ between depths.
    for (uint16_t bitCount : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bitCount);
        const TTestImage source = MakeTestImage(20, 7, bitCount, uint8_t(bitCount));
        const TQVIcon icon = LoadIcon({source});
        const auto image = icon.GetImageBitmap(0);
        const auto mask = icon.GetMaskBitmap(0);
        ASSERT_TRUE(image && mask);
        EXPECT_EQ(image->Width(), 20);
        EXPECT_EQ(image->Height(), 7);
        EXPECT_EQ(image->BitCount(), bitCount);
        EXPECT_EQ(mask->Width(), 20);
        EXPECT_EQ(mask->Height(), 7);
        EXPECT_EQ(mask->BitCount(), 1);
        const TImageBlockSizes sizes = TImageBlockSizes::For(20, 7, bitCount);
        // The colour bits start after the 40-byte header and the colour table, and the mask bits
        // follow the colour bits.
        const size_t colorStart = 40 + size_t(sizes.ColorTable);
        const size_t maskStart = colorStart + size_t(sizes.ColorBits);
        for (int fileRow = 0; fileRow < 7; ++fileRow) {
            const int row = 6 - fileRow;  // the icon holds its bottom row first
            // The block's rows are stepped with the bitmap's own RowBytes, so this holds only if
            // the bitmap pads its rows the way the icon block does.
            EXPECT_TRUE(std::equal(image->ScanLine(row), image->ScanLine(row) + image->RowBytes(),
                                   source.Block.begin() + long(colorStart + size_t(fileRow) * image->RowBytes())));
            EXPECT_TRUE(std::equal(mask->ScanLine(row), mask->ScanLine(row) + mask->RowBytes(),
                                   source.Block.begin() + long(maskStart + size_t(fileRow) * mask->RowBytes())));
        }
        if (bitCount <= 8) {
            // Only depths of 8 bits and below have a palette, with 2^bitCount entries; entry 1
            // begins at block byte 44, in the order blue, green, red.
            ASSERT_EQ(image->Palette().size(), size_t(1) << bitCount);
            EXPECT_EQ(image->Palette()[1].Blue, source.Block[40 + 4]);
            EXPECT_EQ(image->Palette()[1].Red, source.Block[40 + 6]);
        }
        // A set mask bit reads as white and a clear bit as black.
        EXPECT_EQ(mask->Color(0, 0) & 0xFFFFFF, (mask->Pixel(0, 0) ? 0xFFFFFFu : 0u));
    }
}

// A PNG image gives neither bitmap; the three unusable bit counts give no image, but still give a
// mask.
TEST(IconRenderingTest, ImagesThatMakeNoBitmapYieldNone) {
    struct Case {
        const char* name;
        TTestImage image;
        bool mask;
    };
    const Case cases[] = {
        {"png", test::MakePngTestImage(200, 16, 16), false},
        {"bit count 7", MakeTestImage(16, 16, 7), true},
        {"bit count 0", MakeTestImage(16, 16, 0), true},
        {"bit count 65535", MakeTestImage(2, 1, 65535), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TQVIcon icon = LoadIcon({c.image});
        EXPECT_EQ(icon.GetImageBitmap(0), nullptr);
        EXPECT_EQ(icon.GetMaskBitmap(0) != nullptr, c.mask);
    }
    const TQVIcon icon = LoadIcon({MakeTestImage(16, 16, 8)});
    // Indices past either end of the image list throw instead of returning null.
    EXPECT_THROW(icon.GetImageBitmap(1), EIconIndexError);
    EXPECT_THROW(icon.GetMaskBitmap(-1), EIconIndexError);
}

TEST(IconRenderingTest, A256PixelBitmapRendersWhole) {
    TQVIcon icon;
    icon.LoadFromFile(std::string(QV_TEST_DATA) + "/valid/icon/bitmap256.ico");
    const std::unique_ptr<TDIBitmap> image = icon.GetImageBitmap(0);
    const std::unique_ptr<TDIBitmap> mask = icon.GetMaskBitmap(0);
    ASSERT_TRUE(image && mask);
    EXPECT_EQ(image->Width(), 256);
    EXPECT_EQ(image->Height(), 256);
    EXPECT_EQ(mask->Width(), 256);
    EXPECT_EQ(mask->Height(), 256);
    // Samples taken from three known shapes in the test file, which is 256 pixels square.
    EXPECT_EQ(image->Color(128, 128) & 0xFFFFFF, 0xC03020u);  // the disc
    EXPECT_EQ(image->Color(70, 70) & 0xFFFFFF, 0x2040D0u);    // the square
    EXPECT_EQ(image->Color(2, 253) & 0xFFFFFF, 0xFFFFFFu);    // the background
    TDIBitmap target(256, 256, 32);
    TBitmapSurface surface(target);
    DrawBitmapMasked(*image, mask.get(), 0, 0, surface);
    // Both target pixels take their colours from the image, so the masked drawing copied both of
    // those areas.
    EXPECT_EQ(target.Color(128, 128) & 0xFFFFFF, 0xC03020u);
    EXPECT_EQ(target.Color(70, 250) & 0xFFFFFF, 0xFFFFFFu);
}

// FindImage takes the depth first: it matches the size together with the depth read from the image
// header, then the size alone, and otherwise returns 0.
TEST(IconRenderingTest, FindImagePrefersSizeAndHeaderDepthThenSizeThenZero) {
    TTestImage eightClaiming32 = MakeTestImage(32, 32, 8, 1);
    eightClaiming32.Entry.BitCount = 32;  // the directory's field is not consulted
    TTestImage thirtyTwoClaiming8 = MakeTestImage(32, 32, 32, 2);
    thirtyTwoClaiming8.Entry.BitCount = 8;
    const TQVIcon both = LoadIcon({MakeTestImage(16, 16, 8), eightClaiming32, thirtyTwoClaiming8, MakeTestImage(48, 48, 32)});
    // Asking for 32 bits finds index 2, whose header says 32 bits while its directory entry says
    // 8.
    EXPECT_EQ(both.FindImage(32, 32, 32), 2);
    EXPECT_EQ(both.FindImage(8, 32, 32), 1);
    const TQVIcon onlyEight = LoadIcon({MakeTestImage(16, 16, 32), MakeTestImage(32, 32, 8)});
    // No 32 x 32 image has 32 bits, so the one that matches on size alone is chosen.
    EXPECT_EQ(onlyEight.FindImage(32, 32, 32), 1);
    const TQVIcon none = LoadIcon({MakeTestImage(16, 16, 32), MakeTestImage(48, 48, 32)});
    EXPECT_EQ(none.FindImage(32, 32, 32), 0);
    // An empty icon also answers 0.
    EXPECT_EQ(TQVIcon().FindImage(32, 32, 32), 0);
}

// Draws through the surface's own pixels (GetParam() true) or through its two copies only.
class TCopyOnlySurface : public TDrawSurface {
public:
    explicit TCopyOnlySurface(TDIBitmap& target) : FInner(target) {}
    // Both overrides only forward to the wrapped bitmap surface; nothing else is overridden.
    void CopyToBitmap(int x, int y, TDIBitmap& dest) const override { FInner.CopyToBitmap(x, y, dest); }
    void CopyFromBitmap(const TDIBitmap& source, int x, int y) override { FInner.CopyFromBitmap(source, x, y); }

private:
    // Wraps the test's target bitmap, so copies made through this wrapper reach that bitmap.
    TBitmapSurface FInner;
};

class DrawTest : public testing::TestWithParam<bool> {
protected:
    std::unique_ptr<TDrawSurface> SurfaceOver(TDIBitmap& target) const {
        // Either kind of surface must write into target itself, since the tests read target after
        // drawing.
        if (GetParam()) return std::make_unique<TBitmapSurface>(target);
        return std::make_unique<TCopyOnlySurface>(target);
    }
};

// Names the two instances Direct and Copies in the test names.
INSTANTIATE_TEST_SUITE_P(Surfaces, DrawTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Direct" : "Copies"; });

// Per channel (S * a + (256 - a) * D) div 256, the destination's alpha kept.
uint32_t ReferenceBlend(uint32_t s, uint32_t d) {
    // Worked example: 0x80FF0000 over 0xFF0000FF has a = 128, so red is (255 * 128 + 128 * 0) /
    // 256 = 127 and blue is (0 + 128 * 255) / 256 = 127, giving 0xFF7F007F.
    const uint32_t a = s >> 24;
    uint32_t out = d & 0xFF000000;
    for (int shift : {0, 8, 16}) {
        const uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        // Dividing by 256 rather than 255 means opaque white over black gives 65025 / 256 = 254,
        // that is 0xFE.
        out |= ((sc * a + (256 - a) * dc) / 256) << shift;
    }
    return out;
}

TEST_P(DrawTest, BlendingFollowsTheAlphaWithDivisor256WhereTheMasksRedIsZero) {
    struct Case {
        uint32_t source, background;
        bool hasMask;
        uint32_t mask, expected;
    };
    // A mask pixel with no red lets the blend through; any red at all keeps the background.
    const Case cases[] = {
        {0xFFFFFFFF, 0x00000000, false, 0, 0x00FEFEFE},           // opaque white over black
        {0x00FFFFFF, 0x7F102030, false, 0, 0x7F102030},           // alpha 0 leaves the background
        {0x80FF0000, 0xFF0000FF, false, 0, 0xFF7F007F},
        {0xFFFFFFFF, 0x00000000, true, 0x00000000, 0x00FEFEFE},   // black mask: through
        {0xFFFFFFFF, 0x00000000, true, 0x000000FF, 0x00FEFEFE},   // pure blue: through
        {0xFFFFFFFF, 0x00000000, true, 0x0000FF00, 0x00FEFEFE},   // pure green: through
        {0xFFFFFFFF, 0x00123456, true, 0x00010000, 0x00123456},   // any red: background kept
        {0xFFFFFFFF, 0x00123456, true, 0x00FFFFFF, 0x00123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.source << " over " << c.background << " mask " << c.mask);
        TDIBitmap surfaceBitmap = Solid(1, 1, c.background);
        const auto surfaceOwner = SurfaceOver(surfaceBitmap);
    TDrawSurface& surface = *surfaceOwner;
        TDIBitmap image = Solid(1, 1, c.source);
        const TDIBitmap mask = Solid(1, 1, c.mask);
        // The mask is passed only in the cases that have one.
        DrawBitmapBlended(image, c.hasMask ? &mask : nullptr, 0, 0, surface);
        EXPECT_EQ(surfaceBitmap.Pixel(0, 0), c.expected);
    }
    // Every alpha over a spread of colours, one pixel each.
    TDIBitmap image(256, 3, 32), background(256, 3, 32);
    // Each row pairs an image colour, whose alpha is set per column below, with a background
    // colour.
    const uint32_t colours[3][2] = {{0x00FFFFFF, 0xAA000000}, {0x00123456, 0x55FEDCBA}, {0x0080FF01, 0x01FF0080}};
    for (int y = 0; y < 3; ++y)
        for (int a = 0; a < 256; ++a) {
            // Column a carries alpha a, so every alpha from 0 to 255 is tried once per row.
            image.SetPixel(a, y, uint32_t(a) << 24 | colours[y][0]);
            background.SetPixel(a, y, colours[y][1]);
        }
    // The drawing works on a copy, so background stays intact for the reference values.
    TDIBitmap surfaceBitmap = background;
    const auto surfaceOwner = SurfaceOver(surfaceBitmap);
    TDrawSurface& surface = *surfaceOwner;
    DrawBitmapBlended(image, nullptr, 0, 0, surface);
    for (int y = 0; y < 3; ++y)
        for (int a = 0; a < 256; ++a)
            ASSERT_EQ(surfaceBitmap.Pixel(a, y), ReferenceBlend(image.Pixel(a, y), background.Pixel(a, y))) << a;
}

TEST_P(DrawTest, MaskedDrawingCopiesAllFourBytesWhereTheMaskAllows) {
    TDIBitmap surfaceBitmap = Solid(2, 1, 0xFF000000);
    const auto surfaceOwner = SurfaceOver(surfaceBitmap);
    TDrawSurface& surface = *surfaceOwner;
    TDIBitmap image = Solid(2, 1, 0x80123456);
    TDIBitmap mask(2, 1, 1);
    // Pixel 0 keeps the new bitmap's clear bit, black, so it is drawn.
    mask.SetPixel(1, 0, 1);  // white: the background stays
    DrawBitmapMasked(image, &mask, 0, 0, surface);
    // The masked routine copies the source's alpha of 0x80 as it is, without blending.
    EXPECT_EQ(surfaceBitmap.Pixel(0, 0), 0x80123456u);
    EXPECT_EQ(surfaceBitmap.Pixel(1, 0), 0xFF000000u);
}

TEST_P(DrawTest, AnEightBitImageBlendedDrawsNothingVisible) {
    const TQVIcon icon = LoadIcon({MakeTestImage(16, 16, 8, 3)});
    const auto image = icon.GetImageBitmap(0);
    ASSERT_TRUE(image);
    TDIBitmap surfaceBitmap = Solid(20, 20, 0xFF336699);
    const TDIBitmap before = surfaceBitmap;
    const auto surfaceOwner = SurfaceOver(surfaceBitmap);
    TDrawSurface& surface = *surfaceOwner;
    DrawBitmapBlended(*image, nullptr, 2, 2, surface);
    // Blending turns the 8-bit image into 32 bits in place, and every converted pixel has alpha 0,
    // so the blend leaves the surface unchanged.
    EXPECT_EQ(image->BitCount(), 32);  // converted in place
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(image->Pixel(x, y) >> 24, 0u);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(surfaceBitmap.Pixel(x, y), before.Pixel(x, y));
    // The masked routine does draw it.
    DrawBitmapMasked(*image, nullptr, 2, 2, surface);
    // Surface pixel (2, 2) is where image pixel (0, 0) lands at offset 2, 2.
    EXPECT_EQ(surfaceBitmap.Pixel(2, 2), image->Pixel(0, 0));
}

TEST_P(DrawTest, DrawingPartlyOutsideTheSurfaceDrawsTheInsidePart) {
    TDIBitmap image(3, 3, 32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) image.SetPixel(x, y, 0xFF000000u | uint32_t(y * 3 + x + 1));
    const struct {
        int x, y;
    } positions[] = {{-1, -1}, {3, 3}, {-2, 2}, {INT_MIN, INT_MAX}, {INT_MAX, -5}};
    for (const auto& at : positions) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        TDIBitmap surfaceBitmap = Solid(5, 5, 0x11223344);
        const auto surfaceOwner = SurfaceOver(surfaceBitmap);
    TDrawSurface& surface = *surfaceOwner;
        // A fresh copy is drawn each time, so image stays unchanged as the reference.
        TDIBitmap copy = image;
        DrawBitmapMasked(copy, nullptr, at.x, at.y, surface);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                // The reference offsets are computed in 64 bits, so they do not overflow at
                // INT_MIN or INT_MAX either.
                const int64_t ix = int64_t(x) - at.x, iy = int64_t(y) - at.y;
                const bool inside = ix >= 0 && ix < 3 && iy >= 0 && iy < 3;
                EXPECT_EQ(surfaceBitmap.Pixel(x, y), inside ? image.Pixel(int(ix), int(iy)) : 0x11223344u) << x << "," << y;
            }
    }
}

TEST_P(DrawTest, AMaskSmallerThanTheImageDrawsOnlyWhatItCovers) {
    TDIBitmap surfaceBitmap = Solid(8, 8, 0x00000000);
    const auto surfaceOwner = SurfaceOver(surfaceBitmap);
    TDrawSurface& surface = *surfaceOwner;
    TDIBitmap image = Solid(8, 8, 0xFFFFFFFF);
    // A new 1-bit bitmap is all clear bits, which draw as opaque; outside its 3 x 2 pixels nothing
    // is drawn.
    const TDIBitmap mask(3, 2, 1);  // all black: opaque
    DrawBitmapMasked(image, &mask, 0, 0, surface);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(surfaceBitmap.Pixel(x, y), (x < 3 && y < 2) ? 0xFFFFFFFFu : 0u) << x << "," << y;
    const TDIBitmap wide(20, 20, 1);  // a larger one is read within the image only
    DrawBitmapBlended(image, &wide, 0, 0, surface);
    // Opaque white blended over 0 gives 0x00FEFEFE, with the destination's zero alpha kept.
    EXPECT_EQ(surfaceBitmap.Pixel(7, 7), 0x00FEFEFEu);
}

TEST_P(DrawTest, EmptyImagesDrawNothing) {
    TDIBitmap surfaceBitmap = Solid(4, 4, 0x01020304);
    const auto surfaceOwner = SurfaceOver(surfaceBitmap);
    TDrawSurface& surface = *surfaceOwner;
    // Default, zero-height and zero-width bitmaps; each is taken by value, since the drawing
    // routines take a non-const image.
    for (TDIBitmap image : {TDIBitmap(), TDIBitmap(5, 0, 32), TDIBitmap(0, 5, 8)}) {
        DrawBitmapBlended(image, nullptr, 0, 0, surface);
        DrawBitmapMasked(image, nullptr, 0, 0, surface);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(surfaceBitmap.Pixel(x, y), 0x01020304u);
}

TEST_P(DrawTest, AnIconImageWithItsOwnMaskBlendsOnlyItsOpaquePixels) {
    const std::vector<uint32_t> pixels = {0xFFFFFFFF, 0xFF00FF00, 0x800000FF, 0x00FF0000, 0xFF102030, 0xFFFFFFFF};
    // Two corners are marked transparent in the icon's own mask; pixel 3 has alpha 0 but its mask
    // bit is clear, so it is blended, and that leaves the background.
    const std::vector<bool> transparent = {true, false, false, false, false, true};
    const TQVIcon icon = LoadIcon({Make32(3, 2, pixels, transparent)});
    auto image = icon.GetImageBitmap(0);
    const auto mask = icon.GetMaskBitmap(0);
    ASSERT_TRUE(image && mask);
    const uint32_t background = 0xFF404040;
    TDIBitmap surfaceBitmap = Solid(5, 4, background);
    const auto surfaceOwner = SurfaceOver(surfaceBitmap);
    TDrawSurface& surface = *surfaceOwner;
    // The 3 x 2 image is drawn at (1, 1), inside the 5 x 4 surface.
    DrawBitmapBlended(*image, mask.get(), 1, 1, surface);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const size_t i = size_t(y * 3 + x);
            EXPECT_EQ(surfaceBitmap.Pixel(x + 1, y + 1), transparent[i] ? background : ReferenceBlend(pixels[i], background))
                << x << "," << y;
        }
    // Corners outside the drawn area stay as the background.
    EXPECT_EQ(surfaceBitmap.Pixel(0, 0), background);
    EXPECT_EQ(surfaceBitmap.Pixel(4, 3), background);
}

TEST(IconRenderingTest, EveryBlendImplementationGivesTheSameExactResult) {
    // Rows of every length up to 40, starting at every bit of a mask byte, random pixels.
    uint32_t seed = 12345;
    // A linear congruential step whose output is multiplied again to spread its bits; the fixed
    // seed keeps every run the same.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) * 2654435761u; };
    for (int count = 0; count <= 40; ++count)
        for (int firstBit = 0; firstBit < 8; ++firstBit) {
            // Each row has one pixel more than count, so a kernel that writes past the row fails
            // the comparison, since expected keeps that pixel unchanged.
            std::vector<uint32_t> src(size_t(count) + 1), dst(size_t(count) + 1);
            // Enough mask bytes for firstBit + count bits: at most 47 bits need 6 bytes, and 40 /
            // 8 + 3 gives 8.
            Bytes bits(size_t(count) / 8 + 3);
            for (auto& p : src) p = next();
            for (auto& p : dst) p = next();
            for (auto& b : bits) b = uint8_t(next());
            for (uint8_t invert : {uint8_t(0), uint8_t(0xFF)}) {
                const TThroughBits through{bits.data(), firstBit, invert};
                std::vector<uint32_t> expected = dst;
                for (int c = 0; c < count; ++c) {
                    const int p = firstBit + c;
                    // Bit p is counted from the high bit of byte p / 8 and XORed with invert; a
                    // pixel is blended only where the resulting bit is 1.
                    if (((bits[size_t(p >> 3)] ^ invert) >> (7 - (p & 7))) & 1)
                        expected[size_t(c)] = ReferenceBlend(src[size_t(c)], dst[size_t(c)]);
                }
                for (TBlendKernel kernel : {TBlendKernel::Portable, TBlendKernel::Avx2}) {
                    std::vector<uint32_t> out = dst;
                    // A false return skips that kernel without failing the test.
                    if (!BlendRowWith(kernel, reinterpret_cast<const uint8_t*>(src.data()),
                                      reinterpret_cast<uint8_t*>(out.data()), through, count))
                        continue;
                    ASSERT_EQ(out, expected) << "kernel " << int(kernel) << " count " << count << " bit " << firstBit;
                }
            }
        }
}

}  // namespace
}  // namespace qv
