/*
 * Reads resources stored in deflated blocks inside a resource stream. Find looks for the index
 * record and inflates it. The constructor reads the index's first record as the block list and
 * each later record as a block, an offset, a size and, optionally, a filtered-bitmap form;
 * AttachBlocks then links each block record in the views to its entry. Record inflates a block the
 * first time one of its records is asked for, at most once through call_once, and Resolve points
 * each record's view either into the block or at its decoded copy. ReadAhead can start up to four
 * threads that inflate blocks in turn; the destructor stops them and joins them.
 */
#include "platform/res/TCompressedSet.h"

#include <algorithm>
#include <system_error>

#include "platform/io/TDeflate.h"
#include "platform/io/TLeReader.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/EResFormatError.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TBitmapRowFilter.h"
#include "platform/res/TResStreamReader.h"

namespace qv {
namespace {

const char KContext[] = "compressed resources";

[[noreturn]] void Fail(const std::string& what) { throw EResFormatError(std::string(KContext) + ": " + what); }

// Only RCDATA records with string names match. The name given must already be upper-case, because
// stored names are.
bool IsNamed(const ResHeader& r, const std::u16string& name) {
    return r.type == ResId::Number(RT_RCDATA) && !r.name.IsNumber() && r.name.AsName() == name;
}

// The block number of a part named "QVZBLK<decimal>", or -1.
int64_t BlockNumber(const ResHeader& r) {
    if (r.type != ResId::Number(RT_RCDATA) || r.name.IsNumber()) return -1;
    const std::u16string& name = r.name.AsName();
    const std::u16string prefix(TCompressedSet::KBlockPrefix, TCompressedSet::KBlockPrefix + 6);
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int64_t number = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < u'0' || name[i] > u'9') return -1;
        number = number * 10 + (name[i] - u'0');
    }
    return number;
}

// A stated inflated size that deflate could not have made from so few bytes is a bomb.
bool Plausible(uint64_t size, uint64_t compressedSize) { return size <= compressedSize * TDeflate::KMaxRatio + 64; }

}  // namespace

const char TCompressedSet::KIndexName[] = "QVZINDEX";
const char TCompressedSet::KBlocksName[] = "QVZBLOCKS";
const char TCompressedSet::KBlockPrefix[] = "QVZBLK";

bool TCompressedSet::IsPart(const ResHeader& record) {
    static const std::u16string indexName = ResId::Name(KIndexName).AsName();
    return IsNamed(record, indexName) || BlockNumber(record) >= 0;
}

std::string TCompressedSet::BlockName(size_t block) { return KBlockPrefix + std::to_string(block); }

// Only the first index record found is used.
std::shared_ptr<const TCompressedSet> TCompressedSet::Find(const std::vector<TResView>& views) {
    const std::u16string indexName = ResId::Name(KIndexName).AsName();
    for (const TResView& v : views) {
        if (!IsNamed(v, indexName)) continue;
        auto set = std::make_shared<TCompressedSet>(InflateIndex(v));
        set->AttachBlocks(views);
        return set;
    }
    return nullptr;
}

// The index is a magic number, the inflated size and the CRC-32 of the deflated bytes, followed by
// those bytes. Both the size limit and the CRC are checked before anything is allocated or
// inflated.
Bytes TCompressedSet::InflateIndex(const TResView& index) {
    TLeReader r(index.data, index.size, std::string(KContext) + " index");
    if (r.ReadU32("magic") != KIndexMagic) Fail("the index has an unknown format");
    const uint32_t rawSize = r.ReadU32("inflated size");
    const uint32_t crc = r.ReadU32("CRC-32");
    const size_t compressedSize = r.Remaining();
    const uint8_t* compressed = r.ReadBytes(compressedSize, "deflated index");
    if (rawSize > KMaxIndexSize || !Plausible(rawSize, compressedSize))
        Fail("the index states an inflated size of " + std::to_string(rawSize) + " bytes");
    if (TDeflate::Crc32(compressed, compressedSize) != crc) throw EResDamaged("index", "wrong CRC-32");
    Bytes raw(rawSize);
    const TDeflate::EInflate result = TDeflate::Inflate(compressed, compressedSize, raw.data(), raw.size());
    if (result != TDeflate::EInflate::Ok) throw EResDamaged("index", TDeflate::Describe(result));
    return raw;
}

// The order matters. Records are checked against block sizes and add to each block's decodedSize,
// so ReadBlocks comes first, and CheckDecodedSizes uses the grouping built by GroupByBlock.
// FResolved is copied last, with every data pointer still null.
TCompressedSet::TCompressedSet(const Bytes& rawIndex) {
    const std::vector<TResView> records = TResStreamReader::ReadViews(rawIndex.data(), rawIndex.size());
    if (records.empty() || !IsNamed(records[0], ResId::Name(KBlocksName).AsName()))
        Fail("the index does not start with its blocks");
    ReadBlocks(records[0]);
    FRecords.reserve(records.size() - 1);
    for (size_t i = 1; i < records.size(); ++i) ReadRecord(records[i]);
    GroupByBlock();
    CheckDecodedSizes();
    FResolved = FRecords;
}

void TCompressedSet::ReadBlocks(const TResView& blocks) {
    TLeReader r(blocks.data, blocks.size, std::string(KContext) + " block list");
    FFlags = r.ReadU32("flags");
    // Each entry is three 32-bit fields: deflated size, inflated size and CRC-32.
    if (r.Remaining() % 12 != 0) Fail("the block list has a partial entry");
    // Counted from the bytes that are there, so the allocation is bounded by the index.
    FBlocks = std::vector<TBlock>(r.Remaining() / 12);
    uint64_t total = 0;
    for (size_t b = 0; b < FBlocks.size(); ++b) {
        TBlock& block = FBlocks[b];
        block.compressedSize = r.ReadU32("deflated size");
        block.size = r.ReadU32("inflated size");
        block.crc = r.ReadU32("CRC-32");
        total += block.size;
        if (block.size > KMaxBlockSize || !Plausible(block.size, block.compressedSize) || total > KMaxTotalSize)
            throw EResDamaged("block " + std::to_string(b),
                              "states an inflated size of " + std::to_string(block.size) + " bytes");
    }
}

void TCompressedSet::ReadRecord(const TResView& record) {
    TLeReader r(record.data, record.size, std::string(KContext) + " record " + record.name.ToString());
    const uint32_t block = r.ReadU32("block");
    const uint32_t offset = r.ReadU32("offset");
    const uint32_t size = r.ReadU32("size");
    // offset + size is summed in 64 bits so that it cannot wrap past the block's size.
    if (block >= FBlocks.size() || uint64_t(offset) + size > FBlocks[block].size)
        Fail("record " + record.name.ToString() + " lies outside its block");
    TResView listed = record;
    listed.data = nullptr;
    listed.size = size;
    // Any bytes left over mean a filtered form. listed.size then becomes the decoded size, while
    // FStoredSize keeps the stored one.
    const bool filtered = !r.AtEnd();
    if (filtered) {
        if (r.ReadU32("form") != KFilteredBitmap) Fail("record " + record.name.ToString() + " has an unknown form");
        listed.size = r.ReadU32("resource size");
        if (listed.size > TBitmapRowFilter::MaxDecodedSize(size))
            Fail("record " + record.name.ToString() + " states a size its stored bytes cannot decode to");
        // A block's decoded records share one buffer, sized by this running sum.
        FBlocks[block].decodedSize += listed.size;
        if (!r.AtEnd()) Fail("record " + record.name.ToString() + " has fields this reader does not know");
    }
    FRecords.push_back(listed);
    FBlockOf.push_back(block);
    FOffsetIn.push_back(offset);
    FStoredSize.push_back(size);
    FFiltered.push_back(filtered);
}

// Decoded records take memory besides their block: bounded as the blocks are.
void TCompressedSet::CheckDecodedSizes() {
    uint64_t total = 0;
    for (size_t b = 0; b < FBlocks.size(); ++b) {
        TBlock& block = FBlocks[b];
        total += block.size + block.decodedSize;
        if (block.decodedSize > KMaxBlockSize || total > KMaxTotalSize)
            Fail("block " + std::to_string(b) + " holds records of " + std::to_string(block.decodedSize) +
                 " bytes when decoded");
        // True only for a block that has records and only filtered ones; Resolve then frees its
        // inflated bytes, since nothing points into them.
        bool all = FBlockStart[b] < FBlockStart[b + 1];
        for (uint32_t k = FBlockStart[b]; k < FBlockStart[b + 1]; ++k) all = all && FFiltered[FByBlock[k]];
        block.onlyDecoded = all;
    }
}

// A counting sort. Records FByBlock[FBlockStart[b]] up to FByBlock[FBlockStart[b + 1]] belong to
// block b, in record order. Example: FBlockOf {1, 0, 1} gives FBlockStart {0, 1, 3} and FByBlock
// {1, 0, 2}.
void TCompressedSet::GroupByBlock() {
    FBlockStart.assign(FBlocks.size() + 1, 0);
    for (uint32_t b : FBlockOf) ++FBlockStart[b + 1];
    for (size_t b = 0; b < FBlocks.size(); ++b) FBlockStart[b + 1] += FBlockStart[b];
    FByBlock.resize(FBlockOf.size());
    std::vector<uint32_t> next(FBlockStart.begin(), FBlockStart.end() - 1);
    for (size_t i = 0; i < FBlockOf.size(); ++i) FByBlock[next[FBlockOf[i]]++] = static_cast<uint32_t>(i);
}

// Block records numbered beyond the list are ignored, and a later duplicate replaces an earlier
// one. Every listed block must be found, because Inflate reads block.data.
void TCompressedSet::AttachBlocks(const std::vector<TResView>& views) {
    for (const TResView& v : views) {
        const int64_t b = BlockNumber(v);
        if (b < 0 || static_cast<uint64_t>(b) >= FBlocks.size()) continue;
        TBlock& block = FBlocks[static_cast<size_t>(b)];
        if (v.size != block.compressedSize)
            throw EResDamaged(BlockName(static_cast<size_t>(b)),
                              "holds " + std::to_string(v.size) + " bytes, the index says " +
                                  std::to_string(block.compressedSize));
        block.data = v.data;
    }
    for (size_t b = 0; b < FBlocks.size(); ++b)
        if (!FBlocks[b].data) throw EResDamaged("block " + std::to_string(b), "is missing");
}

// If the lambda throws, call_once does not mark the flag as done, so the next call for this block
// tries again and reports the damage itself. Concurrent callers wait for the one that is running.
void TCompressedSet::Inflate(size_t b) const {
    const TBlock& block = FBlocks[b];
    std::call_once(block.inflated, [&] {
        const std::string part = "block " + std::to_string(b);
        if (TDeflate::Crc32(block.data, block.compressedSize) != block.crc) throw EResDamaged(part, "wrong CRC-32");
        // Not zeroed first: inflating writes every byte or fails.
        std::unique_ptr<uint8_t[]> bytes(new uint8_t[block.size]);
        const TDeflate::EInflate result = TDeflate::Inflate(block.data, block.compressedSize, bytes.get(), block.size);
        if (result != TDeflate::EInflate::Ok) throw EResDamaged(part, TDeflate::Describe(result));
        block.bytes = std::move(bytes);
        // Resolving inside the once means that by the time a caller gets past call_once, every
        // record of the block has its data.
        Resolve(b);
        ++FInflated;
    });
}

// Decoded records are packed back to back in record order, so their sizes add up to the
// decodedSize that ReadRecord summed. Unfiltered records point straight into the inflated bytes.
void TCompressedSet::Resolve(size_t b) const {
    const TBlock& block = FBlocks[b];
    if (block.decodedSize > 0) block.decoded.reset(new uint8_t[block.decodedSize]);
    size_t at = 0;
    for (uint32_t k = FBlockStart[b]; k < FBlockStart[b + 1]; ++k) {
        const uint32_t i = FByBlock[k];
        const uint8_t* stored = block.bytes.get() + FOffsetIn[i];
        if (!FFiltered[i]) {
            FResolved[i].data = stored;
            continue;
        }
        uint8_t* out = block.decoded.get() + at;
        if (!TBitmapRowFilter::Decode(stored, FStoredSize[i], out, FRecords[i].size))
            throw EResDamaged("block " + std::to_string(b), "record " + FRecords[i].name.ToString() + " does not decode");
        FResolved[i].data = out;
        at += FRecords[i].size;
    }
    if (block.onlyDecoded) block.bytes.reset();
}

TCompressedSet::~TCompressedSet() {
    // The flag is only checked between blocks, so a thread finishes the block it is on before it
    // is joined.
    FStopReadAhead = true;
    for (std::thread& t : FReadAhead) t.join();
}

void TCompressedSet::ReadAhead() const {
    std::call_once(FReadAheadStarted, [this] {
        const unsigned cores = std::thread::hardware_concurrency();
        // At most the number of cores (1 when it is unknown), 4, and the number of blocks.
        const size_t threads = std::min<size_t>({cores == 0 ? 1 : cores, 4, FBlocks.size()});
        const auto inflateInTurn = [this] {
            // The threads take block numbers from the shared counter in turn; call_once in Inflate
            // keeps any block from being inflated twice even when a reader asks for it at the same
            // time.
            for (size_t b = FNextReadAhead++; b < FBlocks.size() && !FStopReadAhead; b = FNextReadAhead++) {
                try {
                    Inflate(b);
                } catch (...) {
                    // Damage or no memory: the block's reader meets it again and reports it.
                }
            }
        };
        try {
            for (size_t t = 0; t < threads; ++t) FReadAhead.emplace_back(inflateInTurn);
        } catch (const std::system_error&) {
            // No more threads to be had: the reader inflates what the threads started leave.
        }
    });
}

// Can throw EResDamaged the first time a record of a damaged block is asked for.
const TResView& TCompressedSet::Record(size_t i) const {
    Inflate(FBlockOf[i]);
    return FResolved[i];
}

}  // namespace qv
