/*
 * Parses a Windows bitmap file into a TDIBitmap in two passes. ReadLayout checks the headers, the
 * bit-field masks, the palette and the pixel block against the data size and fills a BmpLayout;
 * ReadBmp then sizes the bitmap, copies the palette and brings in the rows. Plain RGB rows, and
 * rows whose masks already match the bitmap's own layout, are copied byte for byte; other
 * bit-field rows are rescaled pixel by pixel. A bottom-up file whose buffer is handed over becomes
 * the pixel store without a second copy.
 */
#include "platform/bitmap/BmpFile.h"

#include <cstring>
#include <vector>

#include "platform/res/EResFormatError.h"
#include "platform/bitmap/TDIBitmap.h"
#include "platform/io/TLeReader.h"

namespace qv {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

// Pixel rows lie inside the size checked by ReadLayout.
using Le = TLeReader;

struct BmpLayout {
    int64_t width = 0;
    int64_t height = 0;  // negative: rows stored top row first
    int bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    size_t paletteOffset = 0;
    size_t paletteEntries = 0;
    size_t paletteEntrySize = 4;
    uint64_t pixelOffset = 0;
};

// Reads the headers; false when they do not fit in the data or describe nothing readable.
bool ReadHeaders(TLeReader r, BmpLayout& l) {
    const size_t size = r.Size();
    if (r.ReadU8("signature") != 'B' || r.ReadU8("signature") != 'M') return false;
    r.Skip(8, "file size and reserved words");
    const uint32_t offBits = r.ReadU32("pixel offset");
    const uint32_t headerSize = r.ReadU32("header size");
    // The header's extent, as its own size field gives it, starting right after the 14-byte file
    // header; the reader's format errors end in false through ReadLayout.
    TLeReader h = r.Sub(kFileHeaderSize, headerSize, "bitmap header");
    h.Skip(4, "header size");
    uint32_t colorsUsed = 0;
    size_t maskBytesAfterHeader = 0;
    // The 12-byte core header holds 16-bit unsigned sizes, so its rows are always bottom-up, and
    // its palette entries are 3 bytes long.
    if (headerSize == kCoreHeaderSize) {
        l.width = h.ReadU16("width");
        l.height = h.ReadU16("height");
        h.Skip(2, "planes");
        l.bitCount = h.ReadU16("bit count");
        l.paletteEntrySize = 3;
    } else if (headerSize >= kInfoHeaderSize) {
        l.width = int32_t(h.ReadU32("width"));
        l.height = int32_t(h.ReadU32("height"));
        h.Skip(2, "planes");
        l.bitCount = h.ReadU16("bit count");
        l.compression = h.ReadU32("compression");
        h.Skip(12, "image size and resolution");
        colorsUsed = h.ReadU32("colours used");
        if (l.compression == kBitFields || l.compression == kAlphaBitFields) {
            // A plain info header is followed by the masks; the later headers hold them.
            size_t maskBytes = l.compression == kAlphaBitFields ? 16 : 12;
            // The masks always start at offset 54, just past a 40-byte info header. With exactly
            // 40 bytes they follow the header and push the palette back. A longer header holds the
            // masks itself: 12 bytes of masks from a 52-byte header on, 16 bytes from 56 on.
            if (headerSize == kInfoHeaderSize)
                maskBytesAfterHeader = maskBytes;
            else if (headerSize < kInfoHeaderSize + 12)
                return false;
            else
                maskBytes = headerSize >= kInfoHeaderSize + 16 ? 16 : 12;
            TLeReader masks = r.Sub(kFileHeaderSize + kInfoHeaderSize, maskBytes, "bit-field masks");
            for (size_t i = 0; i < maskBytes / 4; ++i) l.masks[i] = masks.ReadU32("bit-field mask");
        }
    } else {
        return false;
    }
    if (!TDIBitmap::IsValidBitCount(l.bitCount)) return false;
    if (l.compression != kRgb && !((l.compression == kBitFields || l.compression == kAlphaBitFields) &&
                                   (l.bitCount == 16 || l.bitCount == 32)))
        return false;
    // The sign of the height only gives the row order; its magnitude is the row count.
    const int64_t rows = l.height < 0 ? -l.height : l.height;
    if (l.width <= 0 || rows == 0 || l.width > TDIBitmap::kMaxDimension || rows > TDIBitmap::kMaxDimension)
        return false;

    l.paletteOffset = kFileHeaderSize + headerSize + maskBytesAfterHeader;
    // For example, an 8-bit file with colours used 16 reads 16 entries, while 0 or any count above
    // 256 reads all 256.
    if (l.bitCount <= 8) {
        const size_t full = size_t(1) << l.bitCount;
        l.paletteEntries = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
    }
    const uint64_t paletteEnd = uint64_t(l.paletteOffset) + uint64_t(l.paletteEntries) * l.paletteEntrySize;
    if (paletteEnd > size) return false;
    // An offset of 0 means the pixels follow the palette; any offset given must lie past the
    // headers.
    l.pixelOffset = offBits == 0 ? paletteEnd : offBits;
    if (l.pixelOffset < kFileHeaderSize + headerSize) return false;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits take 32 bytes a row, not 30.
    const uint64_t pixelBytes = uint64_t(TDIBitmap::RowBytesFor(int(l.width), l.bitCount)) * uint64_t(rows);
    return l.pixelOffset <= size && pixelBytes <= size - l.pixelOffset;
}

bool ReadLayout(const uint8_t* data, size_t size, BmpLayout& l) {
    try {
        return ReadHeaders(TLeReader(data, size, "bitmap file"), l);
    } catch (const EResFormatError&) {
        return false;
    }
}

// All 2^b entries; those the file leaves out are black.
std::vector<TRGBQuad> ReadPalette(const uint8_t* data, const BmpLayout& l) {
    std::vector<TRGBQuad> palette(size_t(1) << l.bitCount);
    const uint8_t* p = data + l.paletteOffset;
    for (size_t i = 0; i < l.paletteEntries; ++i) {
        TRGBQuad& q = palette[i];
        q.Blue = p[0];
        q.Green = p[1];
        q.Red = p[2];
        q.Reserved = l.paletteEntrySize == 4 ? p[3] : 0;
        p += l.paletteEntrySize;
    }
    return palette;
}

// One channel of a bit-field pixel scaled to 8 bits; a missing channel is 0.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    // Shifts down to the mask's lowest set bit. Mask 0 is handled above because this loop would
    // never end for it.
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const uint64_t max = mask >> shift;
    // Rounded scaling to 0..255: with mask 0x7C00 the shift is 10 and max is 31, so value 31 gives
    // 255 and value 16 gives (4080 + 15) / 31 = 132.
    return uint32_t((uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max);
}

// Whether the bit fields are the layout the bitmap holds anyway, so rows copy unchanged.
bool MasksAreNative(const BmpLayout& l) {
    // The 16-bit bitmap holds 5-5-5 words and the 32-bit one holds words with alpha on top. Other
    // masks, such as 5-6-5 or 32 bits without an alpha mask, are decoded instead.
    if (l.bitCount == 16) return l.masks[0] == 0x7C00 && l.masks[1] == 0x03E0 && l.masks[2] == 0x001F && l.masks[3] == 0;
    return l.masks[0] == 0x00FF0000 && l.masks[1] == 0x0000FF00 && l.masks[2] == 0x000000FF &&
           l.masks[3] == 0xFF000000;
}

void DecodeBitFieldsRow(const uint8_t* src, const BmpLayout& l, TDIBitmap& out, int row) {
    for (int x = 0; x < out.Width(); ++x) {
        const uint32_t px = l.bitCount == 16 ? Le::LoadU16(src + 2 * x) : Le::LoadU32(src + 4 * x);
        const uint32_t r = Channel(px, l.masks[0]), g = Channel(px, l.masks[1]), b = Channel(px, l.masks[2]);
        // Channels come back at 8 bits and are cut to 5 for the 5-5-5 word, so a 6-bit green loses
        // its lowest bit.
        if (l.bitCount == 16)
            out.SetPixel(x, row, (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        else
            out.SetPixel(x, row, Channel(px, l.masks[3]) << 24 | r << 16 | g << 8 | b);
    }
}

}  // namespace

bool ReadBmp(const uint8_t* data, size_t size, TDIBitmap& out, Bytes* owner) {
    BmpLayout l;
    if (!data || !ReadLayout(data, size, l)) return false;
    const int width = int(l.width);
    const int rows = int(l.height < 0 ? -l.height : l.height);
    TDIBitmap bitmap;
    const size_t pixelBytes = bitmap.SetLayout(width, rows, l.bitCount);
    if (l.bitCount <= 8) bitmap.FPalette = ReadPalette(data, l);
    const uint8_t* pixels = data + l.pixelOffset;
    const size_t rowBytes = bitmap.RowBytes();
    const bool raw = l.compression == kRgb || MasksAreNative(l);
    // Here pixels lies inside owner's own buffer, after its start, so the copy overlaps and needs
    // memmove; the buffer is then cut down to the pixel bytes.
    if (raw && l.height > 0 && owner) {
        // Bottom row first, as the bitmap holds its rows: the file's buffer becomes the store.
        std::memmove(owner->data(), pixels, pixelBytes);
        owner->resize(pixelBytes);
        bitmap.FBits = std::move(*owner);
    } else if (raw && l.height > 0) {
        bitmap.FBits.assign(pixels, pixels + pixelBytes);
    } else {
        bitmap.FBits.assign(pixelBytes, 0);
        for (int i = 0; i < rows; ++i) {
            const uint8_t* src = pixels + size_t(i) * rowBytes;
            // A top-down file's first row is row 0; a bottom-up file's first row is the last row.
            const int row = l.height < 0 ? i : rows - 1 - i;
            if (raw)
                std::memcpy(bitmap.ScanLine(row), src, rowBytes);
            else
                DecodeBitFieldsRow(src, l, bitmap, row);
        }
    }
    // out is written only here, so an early return above leaves it as it was.
    out = std::move(bitmap);
    return true;
}

}  // namespace qv
