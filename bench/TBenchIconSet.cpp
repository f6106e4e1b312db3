/*
 * Makes deterministic multi-size icon files from TIconArt drawings and keeps a cached folder of
 * them. Folder reuses the folder when its ".complete" marker exists; otherwise it writes every
 * icon through IconFile and only then the marker, so an interrupted run is redone on the next
 * call. IconFile draws the artwork once per size and encodes the 256-pixel image through PngBlock
 * and the others through BitmapBlock. It then writes the icon directory, whose entries point at
 * those blocks in the same order.
 */
#include "bench/TBenchIconSet.h"

#include <QBuffer>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "bench/TIconArt.h"
#include "platform/io/TLeWriter.h"
#include "platform/os/FileIO.h"

namespace qv::bench {

namespace {

// The order here is the order of the directory entries and of the blocks. kPngSize must be one of
// these sizes to get a PNG block.
constexpr int kSizes[] = {16, 24, 32, 48, 256};
constexpr int kPngSize = 256;
// Part of the folder's name: a change to the drawing must not reuse icons made by an older one.
constexpr const char* kVersion = "v2";

}  // namespace

std::string TBenchIconSet::Folder(int count) {
    // The count is part of the name, so sets of different sizes never share a folder or a marker.
    const std::string folder = std::string(QV_BENCH_CACHE_DIR) + "/icons-" + kVersion + "-" + std::to_string(count) + "/";
    const std::string complete = folder + ".complete";
    // The marker is written only after the last icon, so its presence means every file was
    // completed.
    if (FileExists(complete)) return folder;
    if (!ForceDirectories(folder)) throw std::runtime_error("cannot make the icon cache " + folder);
    const auto start = std::chrono::steady_clock::now();
    // WriteWholeFile replaces whole files, so icons half written by an earlier, interrupted run
    // are overwritten.
    for (int i = 0; i < count; ++i) WriteWholeFile(folder + "i" + std::to_string(i) + ".ico", IconFile(uint32_t(i)));
    WriteWholeFile(complete, Bytes{});
    std::printf("made %d icons into %s in %.1f s\n", count, folder.c_str(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return folder;
}

Bytes TBenchIconSet::IconFile(uint32_t index) {
    // Multiplying index + 1 by a fixed constant gives each icon its own seed, the same on every
    // run.
    const TIconArt art(0x9E3779B9u * (index + 1));
    std::vector<Bytes> blocks;
    for (int size : kSizes) {
        const std::vector<uint8_t> pixels = art.Draw(size);
        blocks.push_back(size == kPngSize ? PngBlock(pixels, size) : BitmapBlock(pixels, size));
    }
    Bytes file;
    TLeWriter out(file);
    // The directory header holds a reserved 0, type 1 (icon) and the image count.
    out.PutU16(0);
    out.PutU16(1);
    out.PutU16(uint16_t(blocks.size()));
    // The first image starts after the 6-byte header and one 16-byte entry per image. With 5 sizes
    // that is 6 + 80 = 86.
    uint32_t offset = uint32_t(6 + 16 * blocks.size());
    for (size_t k = 0; k < blocks.size(); ++k) {
        out.PutU8(uint8_t(kSizes[k] & 0xFF));  // 256 is written as 0
        out.PutU8(uint8_t(kSizes[k] & 0xFF));
        // The palette count and reserved byte are both 0, followed by 1 plane and 32 bits per
        // pixel.
        out.PutU16(0);
        out.PutU16(1);
        out.PutU16(32);
        out.PutU32(uint32_t(blocks[k].size()));
        out.PutU32(offset);
        offset += uint32_t(blocks[k].size());
    }
    for (const Bytes& block : blocks) out.PutBytes(block);
    return file;
}

Bytes TBenchIconSet::BitmapBlock(const std::vector<uint8_t>& pixels, int size) {
    // Each mask row is padded to a multiple of 32 bits. For example, 24 pixels gives (24 + 31) /
    // 32 = 1, so 4 bytes, and 48 pixels gives 8 bytes.
    const size_t maskRow = size_t((size + 31) / 32) * 4;
    Bytes block;
    TLeWriter out(block);
    // This is a 40-byte info header. Compression is 0, the image size covers the colour bits plus
    // the mask, and the 16 zero bytes fill the resolution and palette fields.
    out.PutU32(40);
    out.PutU32(uint32_t(size));
    out.PutU32(uint32_t(size * 2));  // colour bits and mask
    out.PutU16(1);
    out.PutU16(32);
    out.PutU32(0);
    out.PutU32(uint32_t(size_t(size) * size * 4 + maskRow * size));
    out.PutZeros(16);
    // The drawing is top row first in B, G, R, A order, so rows are copied unchanged and only
    // reversed.
    for (int y = size - 1; y >= 0; --y) out.PutBytes(pixels.data() + size_t(y) * size * 4, size_t(size) * 4);
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(maskRow, 0);
        for (int x = 0; x < size; ++x) {
            // Bits are set most significant first, one per pixel, where the pixel is fully
            // transparent.
            if (pixels[(size_t(y) * size + x) * 4 + 3] == 0) row[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
        out.PutBytes(row);
    }
    return block;
}

Bytes TBenchIconSet::PngBlock(const std::vector<uint8_t>& pixels, int size) {
    // ARGB32 lies in memory as B, G, R, A on little-endian machines: the drawing's own layout.
    QImage image(size, size, QImage::Format_ARGB32);
    // A 32-bit QImage row is exactly size * 4 bytes, so each row is copied in one piece.
    for (int y = 0; y < size; ++y) std::memcpy(image.scanLine(y), pixels.data() + size_t(y) * size * 4, size_t(size) * 4);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw std::runtime_error("the PNG image could not be written");
    const QByteArray& png = buffer.data();
    return Bytes(png.begin(), png.end());
}

}  // namespace qv::bench
