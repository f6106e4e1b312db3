#pragma once
// zlib's CRC-32 of a block, folded with carry-less multiplication where the processor has it:
// a package's start checks every icon image it looks up, and the table-driven loop would cost
// more than a tenth of that start.
#include <cstddef>
#include <cstdint>

namespace qv {

// The CRC-32 continued from crc (0 for a new one), as zlib's crc32 gives it.
uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size);

}  // namespace qv
