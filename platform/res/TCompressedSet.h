#pragma once
// Resources stored deflated: blocks of about a mebibyte, each holding the data of many records
// back to back, and an index listing every block and every record. The parts are RT_RCDATA
// resources of their own ("QVZINDEX" and "QVZBLK0", "QVZBLK1", ...), in a Windows program's
// resource section or a Linux program's overlay alike, so one reader serves both.
//
// The index (the "QVZINDEX" data: u32 magic, u32 inflated size, u32 CRC-32 of the deflated
// bytes, then a zlib stream) inflates to a .res stream: its first record "QVZBLOCKS" holds u32
// flags and, per block, u32 deflated size, u32 inflated size and the CRC-32 of the deflated
// bytes; every further record carries a resource's header and, as data, u32 block, u32 offset
// and u32 size of its bytes inside the inflated block, and for a record stored in another form,
// u32 form (KFilteredBitmap: TBitmapRowFilter) and u32 size of the resource itself.
//
// Listing the records inflates only the index. A block is inflated the first time one of its
// records is read, once (thread-safe), and kept while the set lives. Every size is checked
// before anything is allocated, and nothing inflates past its stated size: damage is an
// EResFormatError when the set is read, an EResDamaged naming the block when a block is.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/res/TResView.h"

namespace qv {

class TCompressedSet {
public:
    static const char KIndexName[];
    static const char KBlocksName[];
    static const char KBlockPrefix[];
    static constexpr uint32_t KIndexMagic = 0x315A5651;  // "QVZ1"
    static constexpr uint32_t KIndexHeaderSize = 12;
    // Bounds a damaged or hostile package cannot push a reader past.
    static constexpr uint64_t KMaxBlockSize = uint64_t(256) << 20;
    static constexpr uint64_t KMaxIndexSize = uint64_t(64) << 20;
    static constexpr uint64_t KMaxTotalSize = uint64_t(2) << 30;
    // Flags of the blocks record.
    static constexpr uint32_t KIconsKept = 1;  // icon resources were left out of the set
    // Forms of a record's stored bytes.
    static constexpr uint32_t KFilteredBitmap = 1;

    // Whether a record is one of a set's parts (the index or a block).
    static bool IsPart(const ResHeader& record);
    static std::string BlockName(size_t block);

    // The set whose parts are among views (which must outlive it), or nullptr when there is no
    // index. Throws EResFormatError for a damaged index or a block that is missing or of the
    // wrong size.
    static std::shared_ptr<const TCompressedSet> Find(const std::vector<TResView>& views);

    // Every record of the set with its header and size; data is nullptr (see Record).
    const std::vector<TResView>& Records() const { return FRecords; }
    // The record with its data, inflating its block the first time. Throws EResDamaged naming
    // the block when it does not inflate to what the index says.
    const TResView& Record(size_t i) const;
    uint32_t Flags() const { return FFlags; }
    size_t BlockCount() const { return FBlocks.size(); }
    // How many blocks have been inflated so far: what a reader's laziness is measured by.
    size_t InflatedBlocks() const { return FInflated.load(); }
    // Starts (once) inflating every block, in order, on threads of their own (one per core), for
    // a reader about to go through all records (a copy of every icon): the reader finds blocks
    // ready while it writes. A damaged block is left for its reader, who gets the error as
    // without it.
    void ReadAhead() const;

    explicit TCompressedSet(const Bytes& rawIndex);
    ~TCompressedSet();
    TCompressedSet(const TCompressedSet&) = delete;
    TCompressedSet& operator=(const TCompressedSet&) = delete;

private:
    struct TBlock {
        const uint8_t* data = nullptr;  // the deflated bytes, in the views' memory
        uint32_t compressedSize = 0;
        uint32_t size = 0;
        uint32_t crc = 0;
        uint64_t decodedSize = 0;  // of the block's records stored in another form
        bool onlyDecoded = false;  // every record is in another form: the inflated bytes can go
        mutable std::once_flag inflated;
        mutable std::unique_ptr<uint8_t[]> bytes;
        mutable std::unique_ptr<uint8_t[]> decoded;
    };

    static Bytes InflateIndex(const TResView& index);
    void ReadBlocks(const TResView& blocks);
    void ReadRecord(const TResView& record);
    void GroupByBlock();
    void CheckDecodedSizes();
    void AttachBlocks(const std::vector<TResView>& views);
    void Inflate(size_t block) const;
    // Points the block's records at their bytes, decoding those stored in another form.
    void Resolve(size_t block) const;

    uint32_t FFlags = 0;
    std::vector<TBlock> FBlocks;
    std::vector<TResView> FRecords;
    std::vector<uint32_t> FBlockOf;
    std::vector<uint32_t> FOffsetIn;
    std::vector<uint32_t> FStoredSize;
    std::vector<uint8_t> FFiltered;
    // The records of block b are FByBlock[FBlockStart[b] .. FBlockStart[b + 1]).
    std::vector<uint32_t> FByBlock;
    std::vector<uint32_t> FBlockStart;
    // Record i with its data, filled for a block's records when the block is inflated.
    mutable std::vector<TResView> FResolved;
    mutable std::atomic<size_t> FInflated{0};
    mutable std::once_flag FReadAheadStarted;
    mutable std::vector<std::thread> FReadAhead;
    mutable std::atomic<size_t> FNextReadAhead{0};
    mutable std::atomic<bool> FStopReadAhead{false};
};

}  // namespace qv
