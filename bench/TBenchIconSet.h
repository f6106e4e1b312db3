#pragma once
// Distinct icons as icon sets ship them, for the benchmarks: per icon, its TIconArt drawn at 16,
// 24, 32 and 48 pixels as 32-bit bitmaps with alpha and mask, and at 256 pixels as a PNG image.
// Made once into a cache folder under the build folder and reused by every later run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"

namespace qv::bench {

class TBenchIconSet {
public:
    // The folder holding i0.ico ... i<count-1>.ico (ending in '/'); the icons are made first when
    // an earlier run did not complete them.
    static std::string Folder(int count);
    // The icon file of icon number index, the same on every run.
    static Bytes IconFile(uint32_t index);

private:
    // Header, colour bits bottom row first, then the mask (a set bit where alpha is 0).
    static Bytes BitmapBlock(const std::vector<uint8_t>& pixels, int size);
    static Bytes PngBlock(const std::vector<uint8_t>& pixels, int size);
};

}  // namespace qv::bench
