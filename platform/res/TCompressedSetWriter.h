#pragma once
// Makes a compressed set (see TCompressedSet): records are gathered in the order they are added
// into blocks of about KBlockSize bytes (a larger record gets a block of its own) and each block
// is deflated as it fills, so memory holds one block and the deflated output.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/res/ResEntry.h"

namespace qv {

class TCompressedSetWriter {
public:
    static constexpr size_t KBlockSize = size_t(1) << 20;
    static constexpr int KLevel = 6;

    struct TParts {
        Bytes index;                // the "QVZINDEX" resource
        std::vector<Bytes> blocks;  // "QVZBLK0", "QVZBLK1", ...
    };

    explicit TCompressedSetWriter(uint32_t flags = 0, int level = KLevel) : FFlags(flags), FLevel(level) {}

    // Whether a record of this size can go into a set at all (a block has a size limit).
    static bool Fits(size_t size);
    void Add(const ResHeader& fields, const uint8_t* data, size_t size);
    TParts Finish();

private:
    void CloseBlock();

    uint32_t FFlags;
    int FLevel;
    Bytes FBlock;
    std::vector<ResEntry> FIndex;
    Bytes FBlockList;
    TParts FParts;
};

}  // namespace qv
