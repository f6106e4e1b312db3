#pragma once
// Makes a compressed set (see TCompressedSet): records are gathered in the order they are added
// into blocks of about KBlockSize bytes (a larger record gets a block of its own) and each block
// is deflated as it fills, on a thread per core (memory holds the lanes' blocks, those being
// deflated and the deflated output; the output is the same whatever the threads). Records go to
// one of three lanes, each filling blocks of its own: icon bitmaps (stored row-filtered, see
// TBitmapRowFilter), other icon images (mostly PNG, deflated already) and everything else (texts,
// icon groups). Bitmaps of neighbouring icons then lie within deflate's window of each other,
// where a PNG between them would push them apart, and a reader of all the groups or texts
// inflates few blocks. The index keeps the order of adding.
#include <cstdint>
#include <deque>
#include <future>
#include <optional>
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
    // A block being filled and the index entries that will name it once it is closed.
    struct TLane {
        Bytes block;
        std::vector<size_t> waiting;
    };

    // filteredFrom: the record's own size when data is its TBitmapRowFilter form.
    void AddTo(TLane& lane, const ResHeader& fields, const uint8_t* data, size_t size, std::optional<size_t> filteredFrom);
    void CloseBlock(TLane& lane);
    // Takes the oldest block being deflated into the parts and the block list.
    void CollectBlock();

    struct TDeflating {
        std::future<Bytes> deflated;
        uint32_t size = 0;
    };

    uint32_t FFlags;
    int FLevel;
    TLane FLanes[3];  // icon bitmaps, other icon images, everything else
    uint32_t FClosed = 0;  // blocks closed so far: the next block's number
    std::deque<TDeflating> FDeflating;  // closed and not collected yet, oldest first
    std::vector<ResEntry> FIndex;
    Bytes FBlockList;
    TParts FParts;
};

}  // namespace qv
