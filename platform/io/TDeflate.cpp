#include "platform/io/TDeflate.h"

#include <limits>
#include <new>
#include <stdexcept>

#include <zlib.h>

#include "platform/res/Crc32.h"

namespace qv {
namespace {

// zlib counts in uInt: buffers are handed over in one piece, so none may be larger.
constexpr size_t KMaxBuffer = std::numeric_limits<uInt>::max() / 2;

}  // namespace

Bytes TDeflate::Compress(const uint8_t* data, size_t size, int level) {
    if (size > KMaxBuffer) throw std::length_error("deflate: more than 2 GiB at once");
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK) throw std::bad_alloc();
    Bytes out(deflateBound(&z, static_cast<uLong>(size)));
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // deflateBound leaves room enough for the whole stream in one call.
    const int status = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
    out.resize(out.size() - z.avail_out);
    return out;
}

TDeflate::EInflate TDeflate::Inflate(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    if (inSize > KMaxBuffer) return EInflate::BadData;
    if (outSize > KMaxBuffer) return EInflate::TooShort;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::bad_alloc();
    // Every caller has checked a CRC-32 of the deflated bytes: the Adler-32 of what they inflate
    // to would only cost its time again (zlib 1.2.9 and later).
    inflateValidate(&z, 0);
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(inSize);
    uint8_t none = 0;  // zlib wants somewhere to write even when nothing is expected
    z.next_out = outSize ? out : &none;
    z.avail_out = static_cast<uInt>(outSize);
    const int status = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status == Z_STREAM_END) {
        if (z.avail_out != 0) return EInflate::TooShort;
        return z.avail_in == 0 ? EInflate::Ok : EInflate::BadData;  // bytes after the stream
    }
    // Out of room before the end: the stream holds more than stated.
    if (status == Z_BUF_ERROR && z.avail_out == 0) return EInflate::TooLong;
    return EInflate::BadData;
}

const char* TDeflate::Describe(EInflate result) {
    switch (result) {
        case EInflate::Ok: return "inflated";
        case EInflate::BadData: return "the deflate data is damaged or cut short";
        case EInflate::TooLong: return "the data inflates to more than its stated size";
        case EInflate::TooShort: return "the data inflates to less than its stated size";
    }
    return "";
}

uint32_t TDeflate::Crc32(const uint8_t* data, size_t size) { return qv::Crc32(0, data, size); }

}  // namespace qv
