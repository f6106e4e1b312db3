/*
 * Wraps an icon image's blocks in in-memory BMP files. Each file is a 14-byte file header, a
 * 40-byte info header, a colour table and the pixel bits. The colour file takes the image's own
 * bit count and table. The mask file is 1 bit deep with a fixed two-entry table. A PNG image
 * yields empty bytes.
 */
#include "icon/IconBitmapFile.h"

#include <algorithm>

#include "platform/io/TLeWriter.h"

namespace qv {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

// Bytes 2, 6 and 10 hold the file size, a reserved zero and the offset of the pixel bits.
void PutFileHeader(uint8_t* h, uint32_t fileSize, uint32_t pixelOffset) {
    h[0] = 'B';
    h[1] = 'M';
    TLeWriter::StoreU32(h + 2, fileSize);
    TLeWriter::StoreU32(h + 6, 0);
    TLeWriter::StoreU32(h + 10, pixelOffset);
}

// Zeroing first leaves compression, image size and the colour counts at 0. A colour count of 0
// means a full table of 2 to the bit count entries, which matches the table the image carries.
// Offsets 24 and 28 are the horizontal and vertical resolution.
void PutInfoHeader(uint8_t* h, const TIconDirEntry& entry, uint16_t bitCount) {
    std::fill(h, h + kInfoHeaderSize, 0);
    TLeWriter::StoreU32(h, kInfoHeaderSize);
    TLeWriter::StoreU32(h + 4, entry.PixelWidth());
    // The height comes from the directory entry, not from the image header.
    TLeWriter::StoreU32(h + 8, entry.PixelHeight());  // positive: rows bottom-up, as the icon holds them
    TLeWriter::StoreU16(h + 12, 1);
    TLeWriter::StoreU16(h + 14, bitCount);
    TLeWriter::StoreU32(h + 24, 1);
    TLeWriter::StoreU32(h + 28, 1);
}

// Headers with a file size of 0, then the blocks; the real size is written in afterwards.
Bytes BuildFile(const TIconDirEntry& entry, uint16_t bitCount, const uint8_t* table, uint64_t tableSize,
                const uint8_t* bits, uint64_t bitsSize) {
    uint8_t headers[kFileHeaderSize + kInfoHeaderSize];
    // The pixel bits follow both headers (54 bytes) and the table. An 8-bit image with a 1024-byte
    // table gives 1078, and a 32-bit image with no table gives 54.
    const uint32_t pixelOffset = uint32_t(sizeof headers + tableSize);
    PutFileHeader(headers, 0, pixelOffset);
    PutInfoHeader(headers + kFileHeaderSize, entry, bitCount);
    Bytes file;
    file.reserve(size_t(sizeof headers + tableSize + bitsSize));
    file.assign(headers, headers + sizeof headers);
    file.insert(file.end(), table, table + tableSize);
    file.insert(file.end(), bits, bits + bitsSize);
    // The header is written again now that the real length is known; tableSize and bitsSize alone
    // decided it.
    PutFileHeader(file.data(), uint32_t(file.size()), pixelOffset);
    return file;
}

// Two RGBQUAD entries: index 0 is black and index 1 is white, each with a zero reserved byte.
const uint8_t kBlackWhiteTable[] = {0, 0, 0, 0, 255, 255, 255, 0};

}  // namespace

Bytes BuildImageBitmapFile(const TIconDirEntry& entry, const TIconImage& image) {
    if (image.IsPng()) return {};
    return BuildFile(entry, image.BitCount(), image.ColorTable(), image.Sizes.ColorTable, image.ColorBits(),
                     image.Sizes.ColorBits);
}

Bytes BuildMaskBitmapFile(const TIconDirEntry& entry, const TIconImage& image) {
    if (image.IsPng()) return {};
    return BuildFile(entry, 1, kBlackWhiteTable, sizeof kBlackWhiteTable, image.MaskBits(), image.Sizes.MaskBits);
}

}  // namespace qv
