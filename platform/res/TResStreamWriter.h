#pragma once
// Writes a 32-bit Windows .res stream. Records are laid out as they are added (headers built,
// sizes checked), so writing is a single pass that copies each resource's bytes once.
#include <vector>

#include "platform/res/ResEntry.h"
#include "platform/io/TByteSink.h"
#include "platform/io/TLeWriter.h"

namespace qv {

class TResStreamWriter {
public:
    // Starts with the leading empty record.
    TResStreamWriter();

    // The entry is referenced, not copied: it must stay alive and unchanged until written.
    // Throws EResFormatError for what the format cannot hold (data of 4 GiB or more, a name with
    // a zero character).
    void Add(const ResEntry& entry);
    void Reserve(size_t entries);

    uint64_t Size() const { return FSize; }
    void WriteTo(TByteSink& sink) const;
    Bytes ToBytes() const;

    static Bytes Write(const std::vector<ResEntry>& entries);

    // One record's header for data of dataSize bytes, appended to out; returns its size. Throws
    // EResFormatError as Add does. The data follows it, then Padding(dataSize) zero bytes.
    static size_t AppendHeader(Bytes& out, const ResHeader& fields, uint64_t dataSize);
    static size_t Padding(uint64_t dataSize) { return TLeWriter::PaddingTo(dataSize, 4); }
    static const uint8_t KZeros[4];

private:
    struct TPiece {
        size_t headerOffset;
        size_t headerSize;
        const ResEntry* entry;  // nullptr for the leading empty record
        size_t padding;
    };

    void AddRecord(const ResEntry* entry, const ResEntry& fields);

    Bytes FHeaders;
    std::vector<TPiece> FPieces;
    uint64_t FSize = 0;
};

}  // namespace qv
