/*
 * Turns an icon's 24- or 32-bit bitmap image into a form that deflates better, and back again.
 * LayoutOf checks the 40-byte header and works out the row strides and total size; Encode copies
 * that header through unchanged, so Decode and DecodedSize can work out the same layout from the
 * encoded bytes. Encode filters each colour row with all five predictors and keeps the one that
 * costs least, and leaves out the AND mask when alpha gives it exactly. Decode rebuilds each row
 * from the row it has already rebuilt above it, then copies the mask or derives it again from
 * alpha.
 */
#include "platform/res/TBitmapRowFilter.h"

#include <array>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/io/TLeReader.h"

namespace qv {
namespace {

constexpr size_t KHeaderSize = 40;
// The values of the mask byte that follows the header in the encoded form.
constexpr uint8_t KMaskDerived = 0;
constexpr uint8_t KMaskStored = 1;
constexpr uint8_t KPredictors = 5;  // none, left, up, average, Paeth
// Bounds the sides so that every size below is exact in 64 bits.
constexpr int32_t KMaxSide = 1 << 16;
static_assert(sizeof(size_t) >= 8, "image sizes are computed in 64 bits and used as size_t");

struct TLayout {
    uint32_t width = 0;
    // The header's height counts colour rows and mask rows together, so this is half of it.
    uint32_t rows = 0;  // of colour, and as many of mask
    unsigned bytesPerPixel = 0;
    // A colour row rounded up to a whole number of 32-bit words; maskStride does the same for one
    // bit per pixel.
    uint64_t stride = 0;
    uint64_t maskStride = 0;
    uint64_t size = 0;  // of the whole image
};

// Example: width 32, height 64, 32 bits gives 32 rows, stride (1024 + 31) / 32 * 4 = 128,
// maskStride (32 + 31) / 32 * 4 = 4 and size 40 + 132 * 32 = 4264. A 24-bit row 3 pixels wide,
// which is 9 bytes, is padded to 12. available is checked against the header only, so each caller
// compares layout.size with its own sizes.
std::optional<TLayout> LayoutOf(const uint8_t* header, size_t available) {
    if (available < KHeaderSize || TLeReader::LoadU32(header) != KHeaderSize) return std::nullopt;
    const auto width = static_cast<int32_t>(TLeReader::LoadU32(header + 4));
    const auto height = static_cast<int32_t>(TLeReader::LoadU32(header + 8));
    const uint16_t planes = TLeReader::LoadU16(header + 12);
    const uint16_t bits = TLeReader::LoadU16(header + 14);
    const uint32_t compression = TLeReader::LoadU32(header + 16);
    const uint32_t paletteSize = TLeReader::LoadU32(header + 32);
    // The height must be even because it is split evenly between colour rows and mask rows.
    if (width <= 0 || width > KMaxSide || height <= 0 || height % 2 != 0 || height / 2 > KMaxSide) return std::nullopt;
    if (planes != 1 || (bits != 24 && bits != 32) || compression != 0 || paletteSize != 0) return std::nullopt;
    TLayout layout;
    layout.width = static_cast<uint32_t>(width);
    layout.rows = static_cast<uint32_t>(height / 2);
    layout.bytesPerPixel = bits / 8u;
    layout.stride = (uint64_t(layout.width) * bits + 31) / 32 * 4;
    layout.maskStride = (uint64_t(layout.width) + 31) / 32 * 4;
    layout.size = KHeaderSize + (layout.stride + layout.maskStride) * layout.rows;
    return layout;
}

// The AND mask row a 32-bit colour row's alpha gives: a pixel is masked where it is fully
// transparent; the padding bits stay clear.
void DeriveMaskRow(const uint8_t* colour, uint32_t width, uint8_t* mask, size_t maskStride) {
    // Cleared first because the loops below only set bits, which leaves opaque pixels and the row
    // padding at zero.
    std::memset(mask, 0, maskStride);
    uint32_t x = 0;
#if defined(__SSE2__)
    // Eight pixels a mask byte: their alphas compared with zero at once, the bits then reversed
    // (the leftmost pixel is the byte's highest bit).
    const __m128i zero = _mm_setzero_si128();
    for (; x + 8 <= width; x += 8) {
        // Shifting each 32-bit pixel right by 24 leaves its fourth byte, the alpha, alone in its
        // lane.
        const __m128i low = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + size_t(x) * 4)), 24);
        const __m128i high =
            _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + size_t(x) * 4 + 16)), 24);
        // Packing alphas 0-255 to 16 bits leaves them unchanged; comparing with zero gives all
        // ones where a pixel is fully transparent.
        const __m128i clear = _mm_cmpeq_epi16(_mm_packs_epi32(low, high), zero);
        const uint64_t bits = uint32_t(_mm_movemask_epi8(_mm_packs_epi16(clear, zero)));
        mask[x / 8] = static_cast<uint8_t>(((bits * 0x80200802ull) & 0x0884422110ull) * 0x0101010101ull >> 32);
    }
#endif
    // Handles the pixels left over after the groups of eight, or every pixel when SSE2 is not
    // available. Pixel x sets bit 7 - x % 8 of byte x / 8: x = 10 sets 0x20 in byte 1.
    for (; x < width; ++x)
        if (colour[size_t(x) * 4 + 3] == 0) mask[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
}

// Only 32-bit images have alpha. Whole mask rows, padding included, are compared, so any
// difference at all means the mask is kept as stored.
bool MaskIsDerived(const uint8_t* image, const TLayout& layout) {
    if (layout.bytesPerPixel != 4) return false;
    const uint8_t* colour = image + KHeaderSize;
    const uint8_t* mask = colour + layout.stride * layout.rows;
    Bytes derived(layout.maskStride);
    for (uint32_t y = 0; y < layout.rows; ++y) {
        DeriveMaskRow(colour + y * layout.stride, layout.width, derived.data(), derived.size());
        if (std::memcmp(derived.data(), mask + y * layout.maskStride, derived.size()) != 0) return false;
    }
    return true;
}

// Returns whichever of a, b and c is nearest to p = a + b - c, with ties going to a, then b.
// Example: a = 10, b = 20, c = 15 gives p = 15, pa = 5, pb = 5, pc = 0, so c.
uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// What predictor Kind says a byte should be, from the byte to its left (a), above (b) and above
// left (c). A template, so that each row loop is compiled without a choice per byte.
template <uint8_t Kind>
uint8_t Predict(uint8_t a, uint8_t b, uint8_t c) {
    if constexpr (Kind == 1) return a;
    if constexpr (Kind == 2) return b;
    // The sum is taken in int, so 200 + 100 averages to 150 instead of wrapping.
    if constexpr (Kind == 3) return static_cast<uint8_t>((a + b) / 2);
    if constexpr (Kind == 4) return Paeth(a, b, c);
    return 0;
}

// Residues wrap modulo 256. The first bpp bytes have no pixel to their left, so a and c count as 0
// for them; first is capped at n in case a row is shorter than one pixel.
template <uint8_t Kind>
void FilterRowAs(const uint8_t* row, const uint8_t* above, size_t n, unsigned bpp, uint8_t* out) {
    const size_t first = bpp < n ? bpp : n;
    for (size_t i = 0; i < first; ++i) out[i] = static_cast<uint8_t>(row[i] - Predict<Kind>(0, above[i], 0));
    for (size_t i = first; i < n; ++i)
        out[i] = static_cast<uint8_t>(row[i] - Predict<Kind>(row[i - bpp], above[i], above[i - bpp]));
}

// Undoes FilterRowAs: the pixels of row from its filtered bytes.
template <uint8_t Kind>
void UnfilterRowAs(const uint8_t* filtered, uint8_t* row, const uint8_t* above, size_t n, unsigned bpp) {
    const size_t first = bpp < n ? bpp : n;
    for (size_t i = 0; i < first; ++i) row[i] = static_cast<uint8_t>(filtered[i] + Predict<Kind>(0, above[i], 0));
    for (size_t i = first; i < n; ++i)
        row[i] = static_cast<uint8_t>(filtered[i] + Predict<Kind>(row[i - bpp], above[i], above[i - bpp]));
}

// Encode only passes kinds 0-4; any kind above 3 is filtered as Paeth.
void FilterRow(uint8_t kind, const uint8_t* row, const uint8_t* above, size_t n, unsigned bpp, uint8_t* out) {
    switch (kind) {
        case 0: return FilterRowAs<0>(row, above, n, bpp, out);
        case 1: return FilterRowAs<1>(row, above, n, bpp, out);
        case 2: return FilterRowAs<2>(row, above, n, bpp, out);
        case 3: return FilterRowAs<3>(row, above, n, bpp, out);
        default: return FilterRowAs<4>(row, above, n, bpp, out);
    }
}

#if defined(__SSE2__)
// Four-byte pixels a pixel at a time in SSE2 registers: reading every icon of a package out
// decodes tens of megabytes, and the byte loop above runs at a fraction of the speed.
__m128i LoadPixel(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

void StorePixel(uint8_t* p, __m128i v) {
    const int32_t x = _mm_cvtsi128_si32(v);
    std::memcpy(p, &x, 4);
}

// Computed as max(v, -v) in signed 16 bits; the differences passed in stay within ±510, so
// negating them cannot overflow.
__m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Kinds 1, 3 and 4 of rows of four-byte pixels (n a multiple of 4).
void UnfilterPixels(uint8_t kind, const uint8_t* filtered, uint8_t* row, const uint8_t* above, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;  // the pixel to the left and above left, widened to 16 bits
    for (size_t i = 0; i < n; i += 4) {
        const __m128i x = LoadPixel(filtered + i), b = _mm_unpacklo_epi8(LoadPixel(above + i), zero);
        __m128i predicted;
        if (kind == 1) {
            predicted = a;
        } else if (kind == 3) {
            predicted = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
        } else {
            const __m128i pa = Abs16(_mm_sub_epi16(b, c)), pb = Abs16(_mm_sub_epi16(a, c));
            const __m128i pc = Abs16(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
            const __m128i least = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
            predicted = Select(_mm_cmpeq_epi16(least, pa), a, Select(_mm_cmpeq_epi16(least, pb), b, c));
        }
        // The prediction is always 0-255, so packing does not saturate it; the 8-bit add wraps
        // modulo 256 as the scalar loop does.
        const __m128i pixel = _mm_add_epi8(x, _mm_packus_epi16(predicted, zero));
        StorePixel(row + i, pixel);
        // The rebuilt pixel becomes the next pixel's left neighbour, and this pixel's upper
        // neighbour becomes its upper-left one.
        a = _mm_unpacklo_epi8(pixel, zero);
        c = b;
    }
}
#endif

void UnfilterRow(uint8_t kind, const uint8_t* filtered, uint8_t* row, const uint8_t* above, size_t n, unsigned bpp) {
#if defined(__SSE2__)
    // Kinds 0 and 2 do not depend on the pixel to the left, so the scalar loops serve them.
    if (bpp == 4 && kind != 0 && kind != 2) return UnfilterPixels(kind, filtered, row, above, n);
#endif
    switch (kind) {
        case 0: std::memcpy(row, filtered, n); return;
        case 1: return UnfilterRowAs<1>(filtered, row, above, n, bpp);
        case 2: return UnfilterRowAs<2>(filtered, row, above, n, bpp);
        case 3: return UnfilterRowAs<3>(filtered, row, above, n, bpp);
        default: return UnfilterRowAs<4>(filtered, row, above, n, bpp);
    }
}

// PNG's rule of thumb: the predictor whose residues, read as signed bytes, sum smallest.
uint64_t Cost(const uint8_t* filtered, size_t n) {
    uint64_t sum = 0;
    for (size_t i = 0; i < n; ++i) sum += filtered[i] < 128 ? filtered[i] : 256u - filtered[i];
    return sum;
}

}  // namespace

// The size must match exactly, so an image with trailing bytes or a truncated one is not accepted.
bool TBitmapRowFilter::Applies(const uint8_t* image, size_t size) {
    const std::optional<TLayout> layout = LayoutOf(image, size);
    return layout && layout->size == size;
}

// Requires an image that Applies accepts, because the layout is used without a check. The reserve
// allows for the mask byte and one predictor byte per row; leaving out the mask only makes the
// output smaller.
Bytes TBitmapRowFilter::Encode(const uint8_t* image, size_t size) {
    const TLayout layout = *LayoutOf(image, size);
    const bool derived = MaskIsDerived(image, layout);
    const size_t stride = static_cast<size_t>(layout.stride);
    Bytes out;
    out.reserve(size + layout.rows + 1);
    out.insert(out.end(), image, image + KHeaderSize);
    out.push_back(derived ? KMaskDerived : KMaskStored);
    const Bytes zeros(stride, 0);
    std::array<Bytes, KPredictors> candidates;
    for (Bytes& c : candidates) c.resize(stride);
    // The first row is predicted from a row of zeros, as Decode does when y is 0.
    const uint8_t* above = zeros.data();
    for (uint32_t y = 0; y < layout.rows; ++y) {
        const uint8_t* row = image + KHeaderSize + y * stride;
        uint8_t best = 0;
        uint64_t bestCost = UINT64_MAX;
        for (uint8_t kind = 0; kind < KPredictors; ++kind) {
            FilterRow(kind, row, above, stride, layout.bytesPerPixel, candidates[kind].data());
            const uint64_t cost = Cost(candidates[kind].data(), stride);
            // The comparison is strict, so on a tie the lower kind wins: an all-zero row costs 0
            // under kind 0 and stays kind 0.
            if (cost < bestCost) best = kind, bestCost = cost;
        }
        out.push_back(best);
        out.insert(out.end(), candidates[best].begin(), candidates[best].end());
        // The next row is predicted from this row's original pixels, which are exactly what Decode
        // will have rebuilt by then.
        above = row;
    }
    if (!derived) out.insert(out.end(), image + KHeaderSize + stride * layout.rows, image + size);
    return out;
}

// Encode leaves the header unchanged, so only its first 40 bytes are needed to give the original
// size.
std::optional<size_t> TBitmapRowFilter::DecodedSize(const uint8_t* encoded, size_t size) {
    const std::optional<TLayout> layout = LayoutOf(encoded, size);
    if (!layout) return std::nullopt;
    return static_cast<size_t>(layout->size);
}

bool TBitmapRowFilter::Decode(const uint8_t* encoded, size_t size, uint8_t* out, size_t outSize) {
    const std::optional<TLayout> layout = LayoutOf(encoded, size);
    // The length check guarantees that the mask byte after the header can be read.
    if (!layout || layout->size != outSize || size < KHeaderSize + 1) return false;
    const uint8_t maskMode = encoded[KHeaderSize];
    if (maskMode != KMaskStored && !(maskMode == KMaskDerived && layout->bytesPerPixel == 4)) return false;
    const uint64_t maskBytes = maskMode == KMaskStored ? layout->maskStride * layout->rows : 0;
    // The exact length is checked before any row is read, which keeps every read inside the
    // encoded bytes. Example: 32x32 at 32 bits with a derived mask takes 40 + 1 + 129 * 32 = 4169
    // bytes.
    if (size != KHeaderSize + 1 + (1 + layout->stride) * layout->rows + maskBytes) return false;
    const size_t stride = static_cast<size_t>(layout->stride);
    std::memcpy(out, encoded, KHeaderSize);
    const Bytes zeros(stride, 0);
    const uint8_t* in = encoded + KHeaderSize + 1;
    uint8_t* colour = out + KHeaderSize;
    for (uint32_t y = 0; y < layout->rows; ++y, in += 1 + stride) {
        // Checked one row at a time, so earlier rows are already written when a later predictor
        // byte turns out to be bad.
        if (in[0] >= KPredictors) return false;
        uint8_t* row = colour + y * stride;
        UnfilterRow(in[0], in + 1, row, y == 0 ? zeros.data() : row - stride, stride, layout->bytesPerPixel);
    }
    uint8_t* mask = colour + stride * layout->rows;
    if (maskMode == KMaskStored) {
        std::memcpy(mask, in, static_cast<size_t>(maskBytes));
        return true;
    }
    const size_t maskStride = static_cast<size_t>(layout->maskStride);
    for (uint32_t y = 0; y < layout->rows; ++y)
        DeriveMaskRow(colour + y * stride, layout->width, mask + y * maskStride, maskStride);
    return true;
}

}  // namespace qv
