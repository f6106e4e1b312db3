// Feeds bytes to the compressed set reader as the .res stream of a compressed overlay (the
// index and the blocks as its records): every record listed is read. Damage must be an
// EResFormatError, never a crash, a read outside the input or an allocation beyond what the
// input's size allows.
#include <cstdlib>

#include "platform/res/EResFormatError.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TOverlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qv::Bytes file(data, data + size);
    const qv::Bytes trailer = qv::TOverlay::Trailer(size, true);
    file.insert(file.end(), trailer.begin(), trailer.end());
    const qv::TModuleResources res = qv::TModuleResources::FromImage(file.data(), file.size());
    const std::shared_ptr<const qv::TCompressedSet> set = res.CompressedSet();
    if (!set) return 0;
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
    return 0;
}
