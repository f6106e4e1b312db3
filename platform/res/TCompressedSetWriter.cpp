/*
 * Collects records into up to three lanes of blocks and produces a compressed set's parts: the
 * index resource and the deflated blocks. Add chooses a lane and, for icon bitmaps, the
 * row-filtered form. AddTo appends the record to the lane's open block and records an index entry
 * whose block number is patched in when the block closes. CloseBlock numbers the block and starts
 * deflating it in the background. CollectBlock takes finished blocks strictly oldest first, so
 * block n of the output is the block numbered n. Finish closes every lane, collects all blocks and
 * deflates the index, with the blocks record first.
 */
#include "platform/res/TCompressedSetWriter.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "platform/io/TDeflate.h"
#include "platform/io/TLeWriter.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TBitmapRowFilter.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/TResStreamWriter.h"

namespace qv {

bool TCompressedSetWriter::Fits(size_t size) { return size <= TCompressedSet::KMaxBlockSize; }

void TCompressedSetWriter::Add(const ResHeader& fields, const uint8_t* data, size_t size) {
    const bool image = fields.type == ResId::Number(RT_ICON);
    // If the filtered form is too big for a block, the bitmap is not dropped: it falls through to
    // the other-images lane, stored as is.
    if (image && TBitmapRowFilter::Applies(data, size)) {
        const Bytes filtered = TBitmapRowFilter::Encode(data, size);
        if (Fits(filtered.size())) return AddTo(FLanes[0], fields, filtered.data(), filtered.size(), size);
    }
    AddTo(FLanes[image ? 1 : 2], fields, data, size, std::nullopt);
}

void TCompressedSetWriter::AddTo(TLane& lane, const ResHeader& fields, const uint8_t* data, size_t size,
                                 std::optional<size_t> filteredFrom) {
    Bytes& block = lane.block;
    if (!block.empty() && block.size() + size > KBlockSize) CloseBlock(lane);
    // Records start 4-byte aligned in the inflated block, as they do in a .res stream.
    block.resize(block.size() + TLeWriter::PaddingTo(block.size(), 4));
    ResEntry entry;
    static_cast<ResHeader&>(entry) = fields;
    TLeWriter place(entry.data);
    // The block number takes the first four bytes of the entry's data; CloseBlock overwrites
    // exactly those bytes for each waiting entry.
    place.PutU32(0);  // the block's number, known when it is closed
    place.PutU32(static_cast<uint32_t>(block.size()));
    place.PutU32(static_cast<uint32_t>(size));
    if (filteredFrom) {
        place.PutU32(TCompressedSet::KFilteredBitmap);
        place.PutU32(static_cast<uint32_t>(*filteredFrom));
    }
    lane.waiting.push_back(FIndex.size());
    FIndex.push_back(std::move(entry));
    block.insert(block.end(), data, data + size);
    if (block.size() >= KBlockSize) CloseBlock(lane);
}

void TCompressedSetWriter::CloseBlock(TLane& lane) {
    const uint32_t number = FClosed++;
    // Numbers follow the order in which blocks close, across all lanes, not the order in which
    // records were added.
    for (size_t i : lane.waiting) TLeWriter::StoreU32(FIndex[i].data.data(), number);
    lane.waiting.clear();
    // Deflated on a thread of its own while the next blocks fill; collected in the order the
    // blocks were closed, so the output does not depend on which thread ends first.
    auto raw = std::make_shared<const Bytes>(std::move(lane.block));
    lane.block = Bytes();
    const int level = FLevel;
    // With async|deferred the library may run the task later on get(); CollectBlock's get() then
    // deflates it on the calling thread.
    FDeflating.push_back({std::async(std::launch::async | std::launch::deferred,
                                     [raw, level] { return TDeflate::Compress(raw->data(), raw->size(), level); }),
                          static_cast<uint32_t>(raw->size())});
    const unsigned cores = std::thread::hardware_concurrency();
    while (FDeflating.size() > std::clamp(cores, 1u, 8u)) CollectBlock();
}

void TCompressedSetWriter::CollectBlock() {
    TDeflating& oldest = FDeflating.front();
    Bytes deflated = oldest.deflated.get();
    TLeWriter list(FBlockList);
    list.PutU32(static_cast<uint32_t>(deflated.size()));
    list.PutU32(oldest.size);
    list.PutU32(TDeflate::Crc32(deflated.data(), deflated.size()));
    FParts.blocks.push_back(std::move(deflated));
    FDeflating.pop_front();
}

TCompressedSetWriter::TParts TCompressedSetWriter::Finish() {
    // A lane with no waiting entries has an empty block, so only lanes holding records are closed,
    // in lane order.
    for (TLane& lane : FLanes)
        if (!lane.waiting.empty()) CloseBlock(lane);
    while (!FDeflating.empty()) CollectBlock();
    // This record must come first in the index: its per-block triples follow FFlags in
    // block-number order, matching FParts.blocks.
    ResEntry blocks;
    blocks.type = ResId::Number(RT_RCDATA);
    blocks.name = ResId::Name(TCompressedSet::KBlocksName);
    blocks.language = 0;
    TLeWriter(blocks.data).PutU32(FFlags);
    blocks.data.insert(blocks.data.end(), FBlockList.begin(), FBlockList.end());
    TResStreamWriter raw;
    raw.Reserve(FIndex.size() + 1);
    raw.Add(blocks);
    for (const ResEntry& e : FIndex) raw.Add(e);
    const Bytes rawIndex = raw.ToBytes();
    const Bytes deflated = TDeflate::Compress(rawIndex.data(), rawIndex.size(), FLevel);
    TLeWriter index(FParts.index);
    index.PutU32(TCompressedSet::KIndexMagic);
    index.PutU32(static_cast<uint32_t>(rawIndex.size()));
    // The CRC covers the deflated bytes, not the inflated index whose size is stored just before
    // it.
    index.PutU32(TDeflate::Crc32(deflated.data(), deflated.size()));
    index.PutBytes(deflated);
    // FParts is reset after the move so that it holds a known empty value.
    TParts parts = std::move(FParts);
    FParts = TParts();
    return parts;
}

}  // namespace qv
