#include "platform/res/TCompressedSetWriter.h"

#include "platform/io/TDeflate.h"
#include "platform/io/TLeWriter.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/TResStreamWriter.h"

namespace qv {

bool TCompressedSetWriter::Fits(size_t size) { return size <= TCompressedSet::KMaxBlockSize; }

void TCompressedSetWriter::Add(const ResHeader& fields, const uint8_t* data, size_t size) {
    if (!FBlock.empty() && FBlock.size() + size > KBlockSize) CloseBlock();
    // Records start 4-byte aligned in the inflated block, as they do in a .res stream.
    FBlock.resize(FBlock.size() + TLeWriter::PaddingTo(FBlock.size(), 4));
    ResEntry entry;
    static_cast<ResHeader&>(entry) = fields;
    TLeWriter place(entry.data);
    place.PutU32(static_cast<uint32_t>(FParts.blocks.size()));
    place.PutU32(static_cast<uint32_t>(FBlock.size()));
    place.PutU32(static_cast<uint32_t>(size));
    FIndex.push_back(std::move(entry));
    FBlock.insert(FBlock.end(), data, data + size);
    if (FBlock.size() >= KBlockSize) CloseBlock();
}

void TCompressedSetWriter::CloseBlock() {
    Bytes deflated = TDeflate::Compress(FBlock.data(), FBlock.size(), FLevel);
    TLeWriter list(FBlockList);
    list.PutU32(static_cast<uint32_t>(deflated.size()));
    list.PutU32(static_cast<uint32_t>(FBlock.size()));
    list.PutU32(TDeflate::Crc32(deflated.data(), deflated.size()));
    FParts.blocks.push_back(std::move(deflated));
    FBlock.clear();
}

TCompressedSetWriter::TParts TCompressedSetWriter::Finish() {
    if (!FBlock.empty()) CloseBlock();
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
    index.PutU32(TDeflate::Crc32(deflated.data(), deflated.size()));
    index.PutBytes(deflated);
    TParts parts = std::move(FParts);
    FParts = TParts();
    return parts;
}

}  // namespace qv
