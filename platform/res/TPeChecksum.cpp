#include "platform/res/TPeChecksum.h"

namespace qv {

void TPeChecksum::Add(const uint8_t* data, size_t size) {
    size_t i = 0;
    if (FOdd && size) {
        FSum += uint32_t(data[0]) << 8;
        i = 1;
    }
    // Summed into 64 bits and folded once at the end: no carry can be lost before 2^48 words.
    uint64_t sum = 0;
    for (; i + 1 < size; i += 2) sum += uint32_t(data[i]) | uint32_t(data[i + 1]) << 8;
    if (i < size) sum += data[i];
    FSum += sum;
    FSize += size;
    FOdd = FSize % 2 != 0;
}

uint32_t TPeChecksum::Result() const {
    uint64_t sum = FSum;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + FSize);
}

}  // namespace qv
