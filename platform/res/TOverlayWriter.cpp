/*
 * Copies a program up to its overlay into a sink, then writes a new overlay stream one record at a
 * time. Add writes each record at once and marks an old record with the same key as replaced.
 * Finish writes the old records that are left, in their order, then the trailer.
 */
#include "platform/res/TOverlayWriter.h"

#include "platform/res/TCompressedSet.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TResStreamWriter.h"

namespace qv {

TOverlayWriter::TOverlayWriter(TByteSink& sink, const uint8_t* program, size_t size) : FSink(sink) {
    TOverlay::TInfo overlay = TOverlay::ReadViews(program, size);
    FKept = std::move(overlay.views);
    FReplaced.assign(FKept.size(), false);
    FKeptIndex.reserve(FKept.size());
    for (size_t i = 0; i < FKept.size(); ++i)
        FKeptIndex.emplace(TResKey{FKept[i].type, FKept[i].name, FKept[i].language}, i);
    FSink.PutCopy(program, static_cast<size_t>(overlay.prefixSize));
    // Every stream starts with an empty record.
    ResHeader empty;
    empty.type = ResId::Number(0);
    empty.name = ResId::Number(0);
    empty.memoryFlags = 0;
    Put(empty, nullptr, 0);
}

void TOverlayWriter::Add(const ResId& type, const ResId& name, uint16_t language, const uint8_t* data,
                         size_t size) {
    ResHeader fields;
    fields.type = type;
    fields.name = name;
    fields.language = language;
    Put(fields, data, size);
    // Done after the Put so that Finish skips the old record. Because the key leaves the index,
    // adding it again replaces nothing more.
    Remove(type, name, language);
}

void TOverlayWriter::Remove(const ResId& type, const ResId& name, uint16_t language) {
    const auto kept = FKeptIndex.find(TResKey{type, name, language});
    if (kept == FKeptIndex.end()) return;
    FReplaced[kept->second] = true;
    FKeptIndex.erase(kept);
}

void TOverlayWriter::Put(const ResHeader& fields, const uint8_t* data, size_t size) {
    FHeader.clear();
    const size_t headerSize = TResStreamWriter::AppendHeader(FHeader, fields, size);
    const size_t padding = TResStreamWriter::Padding(size);
    FSink.PutCopy(FHeader.data(), headerSize);
    FSink.PutCopy(data, size);
    FSink.PutCopy(TResStreamWriter::KZeros, padding);
    // The total includes the leading empty record and all padding, so it is the length the trailer
    // records.
    FStreamSize += headerSize + size + padding;
    if (TCompressedSet::IsPart(fields)) FCompressed = true;
}

void TOverlayWriter::Finish() {
    for (size_t i = 0; i < FKept.size(); ++i)
        if (!FReplaced[i]) Put(FKept[i], FKept[i].data, FKept[i].size);
    const Bytes trailer = TOverlay::Trailer(FStreamSize, FCompressed);
    FSink.PutCopy(trailer.data(), trailer.size());
    FSink.Flush();
}

}  // namespace qv
