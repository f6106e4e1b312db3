#pragma once
// zlib's deflate as this system uses it: whole buffers in, whole buffers out, with inflating
// bounded by the size the caller expects, so that damaged or hostile data never makes it
// allocate or write more than that.
#include <cstddef>
#include <cstdint>

#include "platform/io/Bytes.h"

namespace qv {

class TDeflate {
public:
    // Deflate can grow data by a few bytes in a thousand at worst and shrink it by 1032:1 at
    // best: a stated size beyond that ratio cannot be real.
    static constexpr uint64_t KMaxRatio = 1032;

    enum class EInflate { Ok, BadData, TooLong, TooShort };

    // A zlib stream (header, deflate data, Adler-32) of the bytes at level 0 to 9.
    static Bytes Compress(const uint8_t* data, size_t size, int level);
    // Inflates a zlib stream into exactly outSize bytes at out: anything but a stream that ends
    // there is an error and nothing is written past outSize. The stream's own Adler-32 is not
    // checked: callers check the deflated bytes' CRC-32 (Crc32) first.
    static EInflate Inflate(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);
    static const char* Describe(EInflate result);
    static uint32_t Crc32(const uint8_t* data, size_t size);
};

}  // namespace qv
