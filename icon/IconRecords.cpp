/*
 * Converts icon records between their little-endian byte layouts and field structs, and works out
 * how long an image block is. A directory entry (16 bytes) and a group entry (14 bytes) share
 * their first 12 bytes through DecodeCommon and EncodeCommon. They differ in the tail: a 4-byte
 * image offset in one, a 2-byte identifier in the other. BlockLength and FromBlock tell a PNG
 * stream from a bitmap block by the 8-byte PNG signature. Bitmap lengths come from
 * TImageBlockSizes.
 */
#include "icon/IconRecords.h"

#include <cstring>

#include "platform/io/TLeReader.h"
#include "platform/io/TLeWriter.h"

namespace qv {
namespace {

// The 12 bytes a directory entry and a group entry share.
TIconDirEntry DecodeCommon(const uint8_t* p) {
    // Layout: width at 0, height at 1, colour count at 2, reserved at 3, planes at 4, bit count at
    // 6, size at 8.
    TIconDirEntry e;
    e.Width = p[0];
    e.Height = p[1];
    e.ColorCount = p[2];
    e.Reserved = p[3];
    e.Planes = TLeReader::LoadU16(p + 4);
    e.BitCount = TLeReader::LoadU16(p + 6);
    e.BytesInRes = TLeReader::LoadU32(p + 8);
    return e;
}

void EncodeCommon(const TIconDirEntry& e, uint8_t* p) {
    p[0] = e.Width;
    p[1] = e.Height;
    p[2] = e.ColorCount;
    p[3] = e.Reserved;
    TLeWriter::StoreU16(p + 4, e.Planes);
    TLeWriter::StoreU16(p + 6, e.BitCount);
    TLeWriter::StoreU32(p + 8, e.BytesInRes);
}

// The standard PNG file signature.
const uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

}  // namespace

TIconDir TIconDir::Decode(const uint8_t* p) {
    TIconDir d;
    d.Reserved = TLeReader::LoadU16(p);
    d.Type = TLeReader::LoadU16(p + 2);
    d.Count = TLeReader::LoadU16(p + 4);
    return d;
}

void TIconDir::Encode(uint8_t* p) const {
    TLeWriter::StoreU16(p, Reserved);
    TLeWriter::StoreU16(p + 2, Type);
    TLeWriter::StoreU16(p + 4, Count);
}

TIconDirEntry TIconDirEntry::Decode(const uint8_t* p) {
    TIconDirEntry e = DecodeCommon(p);
    e.ImageOffset = TLeReader::LoadU32(p + 12);
    return e;
}

void TIconDirEntry::Encode(uint8_t* p) const {
    EncodeCommon(*this, p);
    TLeWriter::StoreU32(p + 12, ImageOffset);
}

TGroupIconDirEntry TGroupIconDirEntry::FromEntry(const TIconDirEntry& entry, uint16_t id) {
    TGroupIconDirEntry g;
    g.Entry = entry;
    // A group entry stores no offset, so none is carried over into the copy.
    g.Entry.ImageOffset = 0;
    g.Id = id;
    return g;
}

TGroupIconDirEntry TGroupIconDirEntry::Decode(const uint8_t* p) {
    TGroupIconDirEntry g;
    g.Entry = DecodeCommon(p);
    g.Id = TLeReader::LoadU16(p + 12);
    return g;
}

void TGroupIconDirEntry::Encode(uint8_t* p) const {
    EncodeCommon(Entry, p);
    TLeWriter::StoreU16(p + 12, Id);
}

TImageBlockSizes TImageBlockSizes::For(uint8_t width, uint8_t height, uint16_t bitCount) {
    TImageBlockSizes s;
    const uint64_t w = TIconDirEntry::Pixels(width), h = TIconDirEntry::Pixels(height);
    // 4 bytes per entry and 2 to the bit count entries: 8 bits give 1024, 4 bits give 64 and 1 bit
    // gives 8. Above 8 bits the table stays 0.
    if (bitCount <= 8) s.ColorTable = uint64_t(4) << bitCount;
    // Each row is padded to a multiple of 4 bytes. At 48 pixels and 24 bits a row is (1152 + 31) /
    // 32 * 4 = 144 bytes, so 6912 bytes in all. The 48-pixel mask rows take 8 bytes each.
    s.ColorBits = (w * bitCount + 31) / 32 * 4 * h;
    s.MaskBits = (w + 31) / 32 * 4 * h;
    return s;
}

bool TIconImage::StartsWithPngSignature(const uint8_t* p, size_t size) {
    return size >= sizeof kPngSignature && std::memcmp(p, kPngSignature, sizeof kPngSignature) == 0;
}

uint64_t TIconImage::BlockLength(const uint8_t* start, size_t startSize, uint64_t available,
                                 const TIconDirEntry& entry) {
    if (StartsWithPngSignature(start, startSize)) {
        // Kept whole: the directory says how long it is.
        if (entry.BytesInRes < sizeof kPngSignature || entry.BytesInRes > available) return 0;
        return entry.BytesInRes;
    }
    // The bit count sits at header offset 14, so a bitmap block needs all 40 header bytes both
    // seen and available.
    if (startSize < TImageBlockSizes::kHeaderSize || available < TImageBlockSizes::kHeaderSize) return 0;
    // At 32×32 and 32 bits: 40 + 0 + 4096 + 128 = 4264 bytes.
    const uint64_t total = TImageBlockSizes::For(entry.Width, entry.Height, TLeReader::LoadU16(start + 14)).Total();
    return total <= available ? total : 0;
}

TIconImage TIconImage::FromBlock(TSharedBytes block, const TIconDirEntry& entry) {
    TIconImage image;
    image.Png = StartsWithPngSignature(block.data(), block.size());
    image.Block = std::move(block);
    // Block must be in place first because BitCount reads it. A PNG image keeps all sizes at 0.
    if (!image.Png) image.Sizes = TImageBlockSizes::For(entry.Width, entry.Height, image.BitCount());
    return image;
}

uint16_t TIconImage::BitCount() const {
    // A block too short to hold offset 14 gives 0, as a PNG does.
    return !Png && Block.size() >= 16 ? TLeReader::LoadU16(Block.data() + 14) : 0;
}

}  // namespace qv
