/*
 * Builds icon image blocks and whole icon files in memory for the tests, and reads data files and
 * little-endian values. MakeTestImage sizes a block with TImageBlockSizes, fills everything after
 * the header with a seeded pattern, then writes the header and a matching directory entry.
 * MakeIconFile writes the icon header and a zeroed directory, then appends each block in store
 * order after its gap, and encodes the entries last, once each block's offset is known.
 */
#include "IconTestFiles.h"

#include <algorithm>
#include <dirent.h>

#include "platform/os/FileIO.h"

namespace qv::test {
namespace {

void Put(Bytes& b, size_t offset, uint32_t value, int bytes) {
    // Writes value low byte first, in the given number of bytes.
    for (int i = 0; i < bytes; ++i) b[offset + size_t(i)] = uint8_t(value >> (8 * i));
}

void Fill(Bytes& b, size_t from, uint8_t seed) {
    // Each byte is its index times 7 plus seed times 13, kept to 8 bits, so different seeds and
    // positions give different bytes.
    for (size_t i = from; i < b.size(); ++i) b[i] = uint8_t(i * 7 + seed * 13);
}

}  // namespace

TTestImage MakeTestImage(uint8_t width, uint8_t height, uint16_t bitCount, uint8_t seed) {
    TTestImage image;
    const uint64_t size = TImageBlockSizes::For(width, height, bitCount).Total();
    image.Block.assign(size_t(size), 0);
    Fill(image.Block, TImageBlockSizes::kHeaderSize, seed);
    Put(image.Block, 0, 40, 4);
    Put(image.Block, 4, TIconDirEntry::Pixels(width), 4);
    // The header height counts the colour rows and the mask rows together, so it is twice the
    // image height.
    Put(image.Block, 8, TIconDirEntry::Pixels(height) * 2, 4);
    Put(image.Block, 12, 1, 2);
    Put(image.Block, 14, bitCount, 2);
    image.Entry.Width = width;
    image.Entry.Height = height;
    // Depths of 4 bits and below record 2^bitCount colours; higher depths record 0.
    image.Entry.ColorCount = bitCount <= 4 ? uint8_t(1u << bitCount) : 0;
    image.Entry.Planes = 1;
    image.Entry.BitCount = bitCount;
    image.Entry.BytesInRes = uint32_t(size);
    return image;
}

TTestImage MakePngTestImage(size_t size, uint8_t width, uint8_t height) {
    TTestImage image;
    image.Block.assign(size, 0);
    Fill(image.Block, 8, 5);
    const uint8_t signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    std::copy(signature, signature + 8, image.Block.begin());
    image.Entry.Width = width;
    image.Entry.Height = height;
    image.Entry.Planes = 1;
    image.Entry.BitCount = 32;
    image.Entry.BytesInRes = uint32_t(size);
    return image;
}

// The images are taken by value, so setting their offsets changes only these copies.
Bytes MakeIconFile(std::vector<TTestImage> images, const TIconFileLayout& layout) {
    std::vector<size_t> order = layout.StoreOrder;
    if (order.empty())
        for (size_t i = 0; i < images.size(); ++i) order.push_back(i);
    Bytes file(TIconDir::kSize + images.size() * TIconDirEntry::kSize);
    TIconDir dir;
    dir.Type = layout.Type;
    dir.Count = uint16_t(images.size());
    dir.Encode(file.data());
    for (size_t i : order) {
        file.insert(file.end(), layout.Gap, 0xEE);
        // The offset is taken after the gap, so it points at the block's first byte.
        images[i].Entry.ImageOffset = uint32_t(file.size());
        file.insert(file.end(), images[i].Block.begin(), images[i].Block.end());
    }
    // The entries are encoded only after every block is placed, because each offset is known only
    // then.
    for (size_t i = 0; i < images.size(); ++i)
        images[i].Entry.Encode(file.data() + TIconDir::kSize + i * TIconDirEntry::kSize);
    return file;
}

Bytes ReadTestFile(const std::string& relativePath) {
    return ReadWholeFile(std::string(QV_TEST_DATA) + "/" + relativePath);
}

std::vector<std::string> TestFiles(const std::string& relativeFolder, const std::string& extension) {
    std::vector<std::string> names;
    const std::string folder = std::string(QV_TEST_DATA) + "/" + relativeFolder;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            // A name must be longer than the extension, so a bare extension is not listed, and
            // neither are "." or "..".
            if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
                names.push_back(relativeFolder + "/" + name);
        }
        closedir(dir);
    }
    // Sorting gives a fixed order, since readdir returns names in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

uint32_t Get32(const Bytes& bytes, size_t offset) {
    return uint32_t(Get16(bytes, offset)) | uint32_t(Get16(bytes, offset + 2)) << 16;
}

uint16_t Get16(const Bytes& bytes, size_t offset) {
    // at() throws std::out_of_range when offset + 1 lies past the end.
    return uint16_t(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

}  // namespace qv::test
