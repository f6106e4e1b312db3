#pragma once
// zlib's CRC-32 of a block, folded with carry-less multiplication where the processor has it:
// a package checks every resource it reads, and the table-driven loop runs at a fraction of the
// speed the bytes come from memory.
#include <cstddef>
#include <cstdint>

namespace qv {

// The CRC-32 continued from crc (0 for a new one), as zlib's crc32 gives it.
uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size);

}  // namespace qv
