#pragma once
// The checksum of a PE file, fed piece by piece in file order: the ones' complement sum of its
// 16-bit little-endian words (the checksum field itself counted as zero), plus the file's size.
#include <cstddef>
#include <cstdint>

namespace qv {

class TPeChecksum {
public:
    void Add(const uint8_t* data, size_t size);
    uint32_t Result() const;

private:
    uint64_t FSum = 0;  // cannot overflow below 16 GB
    uint64_t FSize = 0;
    bool FOdd = false;  // the last piece ended in the middle of a word
};

}  // namespace qv
