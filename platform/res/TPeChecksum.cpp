#include "platform/res/TPeChecksum.h"

#include "platform/io/TLeReader.h"

namespace qv {

// A ones' complement sum of 16-bit words is their sum modulo 0xFFFF, and 2^16 is 1 modulo 0xFFFF:
// so 32-bit words may be summed in their place, folded once at the end.
void TPeChecksum::Add(const uint8_t* data, size_t size) {
    size_t i = 0;
    if (FOdd && size) {
        FSum += uint32_t(data[0]) << 8;
        i = 1;
    }
    uint64_t sum = 0;
    for (; i + 8 <= size; i += 8) sum += uint64_t(TLeReader::LoadU32(data + i)) + TLeReader::LoadU32(data + i + 4);
    for (; i + 1 < size; i += 2) sum += TLeReader::LoadU16(data + i);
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
