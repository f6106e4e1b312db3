// Feeds bytes to the compressed set reader four ways: as the .res stream of a compressed overlay
// (the index and the blocks as its records), where every record listed is read; as an index
// already inflated, which the CRC-32 would otherwise keep the fuzzer from reaching; as deflate
// data for a block whose stated size is the first two bytes; and as a filtered icon bitmap.
// Damage must be an EResFormatError or a designed result, never a crash, a read outside the
// input or an allocation beyond what the input's size allows.
#include <cstdlib>

#include "platform/io/TDeflate.h"
#include "platform/io/TLeReader.h"
#include "platform/res/EResFormatError.h"
#include "platform/res/TBitmapRowFilter.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TOverlay.h"

namespace {

void ReadAsOverlay(const uint8_t* data, size_t size) {
    qv::Bytes file(data, data + size);
    const qv::Bytes trailer = qv::TOverlay::Trailer(size, true);
    file.insert(file.end(), trailer.begin(), trailer.end());
    const qv::TModuleResources res = qv::TModuleResources::FromImage(file.data(), file.size());
    const std::shared_ptr<const qv::TCompressedSet> set = res.CompressedSet();
    if (!set) return;
    for (size_t i = 0; i < set->Records().size(); ++i) {
        try {
            const qv::TResView& record = set->Record(i);
            if (record.size != set->Records()[i].size) std::abort();
            // Every byte of the record is readable.
            volatile uint8_t sum = 0;
            for (size_t k = 0; k < record.size; ++k) sum = static_cast<uint8_t>(sum + record.data[k]);
        } catch (const qv::EResFormatError&) {
        }
    }
}

void ReadAsIndex(const uint8_t* data, size_t size) {
    try {
        const qv::TCompressedSet set(qv::Bytes(data, data + size));
        for (const qv::TResView& r : set.Records())
            if (r.data) std::abort();  // nothing is read before its block
    } catch (const qv::EResFormatError&) {
    }
}

void InflateAsBlock(const uint8_t* data, size_t size) {
    if (size < 2) return;
    qv::Bytes out(qv::TLeReader::LoadU16(data) * size_t(16));
    const qv::TDeflate::EInflate result = qv::TDeflate::Inflate(data + 2, size - 2, out.data(), out.size());
    if (result == qv::TDeflate::EInflate::Ok) {
        const qv::Bytes again = qv::TDeflate::Compress(out.data(), out.size(), 6);
        qv::Bytes back(out.size());
        if (qv::TDeflate::Inflate(again.data(), again.size(), back.data(), back.size()) != qv::TDeflate::EInflate::Ok ||
            back != out)
            std::abort();
    }
}

// Decoded only into the size its header gives where the index would allow it; what decodes is an
// image the filter takes, and encoding it again gives it back.
void DecodeAsBitmap(const uint8_t* data, size_t size) {
    const std::optional<size_t> decodedSize = qv::TBitmapRowFilter::DecodedSize(data, size);
    if (!decodedSize || *decodedSize > qv::TBitmapRowFilter::MaxDecodedSize(size)) return;
    qv::Bytes image(*decodedSize);
    if (!qv::TBitmapRowFilter::Decode(data, size, image.data(), image.size())) return;
    if (!qv::TBitmapRowFilter::Applies(image.data(), image.size())) std::abort();
    const qv::Bytes again = qv::TBitmapRowFilter::Encode(image.data(), image.size());
    qv::Bytes back(image.size());
    if (!qv::TBitmapRowFilter::Decode(again.data(), again.size(), back.data(), back.size()) || back != image) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadAsOverlay(data, size);
    ReadAsIndex(data, size);
    InflateAsBlock(data, size);
    DecodeAsBitmap(data, size);
    return 0;
}
