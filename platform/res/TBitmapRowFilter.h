#pragma once
// A reversible form of an icon's 24- or 32-bit bitmap image that deflates better: each pixel row
// is stored as the difference to its neighbours (one of the five predictors PNG uses, chosen per
// row), and a 32-bit image's AND mask is left out when it is exactly the one its alpha channel
// gives. Drawn icons deflate about an eighth smaller so, and decoding is one pass over the rows.
//
// Encoded: the 40-byte BITMAPINFOHEADER as it was, a mask byte (0: derived from alpha, 1: stored),
// every colour row as a predictor byte (0-4) and the row's stride of filtered bytes, then the
// stored mask rows. The decoded size follows from the header alone.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/io/Bytes.h"

namespace qv {

class TBitmapRowFilter {
public:
    // Whether an image is a bitmap this form applies to: a BITMAPINFOHEADER without palette or
    // compression, 24 or 32 bits, colour rows and mask rows filling the image exactly.
    static bool Applies(const uint8_t* image, size_t size);
    // The encoded form of an image Applies to.
    static Bytes Encode(const uint8_t* image, size_t size);
    // The size the encoded bytes decode to, or nothing when their header is not one Encode writes.
    static std::optional<size_t> DecodedSize(const uint8_t* encoded, size_t size);
    // Decodes into exactly outSize bytes at out; false (out partly written) when the encoded bytes
    // are damaged or do not decode to outSize bytes. Never reads or writes outside either range.
    static bool Decode(const uint8_t* encoded, size_t size, uint8_t* out, size_t outSize);

    // At most this many bytes come from `size` encoded ones (a left-out mask row is as long as a
    // one-pixel colour row at most).
    static uint64_t MaxDecodedSize(uint64_t size) { return 2 * size + 64; }
};

}  // namespace qv
