/*
 * Builds a .res stream record by record. Add writes each header into FHeaders at once and FPieces
 * notes where that header lies, which entry's data follows it and how much zero padding comes
 * after; FSize keeps the running total so ToBytes can allocate once. WriteTo then streams the
 * pieces in the order they were added, starting with the empty record the constructor puts first.
 */
#include "platform/TResStreamWriter.h"

#include <limits>

#include "platform/EResFormatError.h"

namespace qv {
namespace {

// Little-endian, low byte first; PutU32 is two of these, low half first.
void PutU16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(Bytes& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

void PutU32At(Bytes& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A number is stored as 0xFFFF followed by the number. A name is stored as its UTF-16 units and a
// closing zero, so a zero inside a name would end it early and is refused.
void PutId(Bytes& out, const ResId& id, const char* what) {
    if (id.IsNumber()) {
        PutU16(out, 0xFFFF);
        PutU16(out, id.AsNumber());
        return;
    }
    for (char16_t c : id.AsName()) {
        if (c == 0) throw EResFormatError(std::string(".res stream: the ") + what + " contains a zero character");
        PutU16(out, c);
    }
    PutU16(out, 0);
}

size_t PaddingTo4(uint64_t size) { return TResStreamWriter::Padding(size); }

}  // namespace

const uint8_t TResStreamWriter::KZeros[4] = {0, 0, 0, 0};

// The empty record that opens a .res stream: numeric type and name 0, and no data.
TResStreamWriter::TResStreamWriter() {
    ResEntry empty;
    empty.type = ResId::Number(0);
    empty.name = ResId::Number(0);
    empty.memoryFlags = 0;
    AddRecord(nullptr, empty);
}

// One extra piece covers that empty record; 64 header bytes per record is only the estimate used
// for the reserve.
void TResStreamWriter::Reserve(size_t entries) {
    FPieces.reserve(entries + 1);
    FHeaders.reserve((entries + 1) * 64);
}

void TResStreamWriter::Add(const ResEntry& entry) { AddRecord(&entry, entry); }

// Only a pointer to the entry is kept, not a copy of its data, so each added entry must stay alive
// and unchanged until WriteTo or ToBytes has run.
void TResStreamWriter::AddRecord(const ResEntry* entry, const ResEntry& fields) {
    const uint64_t dataSize = entry ? entry->data.size() : 0;
    const size_t start = FHeaders.size();
    const size_t headerSize = AppendHeader(FHeaders, fields, dataSize);
    const size_t padding = PaddingTo4(dataSize);
    FPieces.push_back(TPiece{start, headerSize, entry, padding});
    FSize += headerSize + dataSize + padding;
}

size_t TResStreamWriter::AppendHeader(Bytes& out, const ResHeader& fields, uint64_t dataSize) {
    if (dataSize > std::numeric_limits<uint32_t>::max())
        throw EResFormatError(".res stream: resource " + fields.name.ToString() + " is 4 GiB or larger");
    const size_t start = out.size();
    PutU32(out, static_cast<uint32_t>(dataSize));
    PutU32(out, 0);  // HeaderSize, known once the names are in
    PutId(out, fields.type, "type name");
    PutId(out, fields.name, "resource name");
    // Padding counts from this header's own start, because FHeaders holds many headers back to
    // back.
    out.insert(out.end(), PaddingTo4(out.size() - start), 0);
    PutU32(out, fields.dataVersion);
    PutU16(out, fields.memoryFlags);
    PutU16(out, fields.language);
    PutU32(out, fields.version);
    PutU32(out, fields.characteristics);
    // With a numeric type and name, the sizes and ids take 16 bytes and the fields after the
    // padding take 16 more.
    const size_t headerSize = out.size() - start;
    if (headerSize > std::numeric_limits<uint32_t>::max())
        throw EResFormatError(".res stream: the names of resource " + fields.name.ToString() + " are too long");
    PutU32At(out, start + 4, static_cast<uint32_t>(headerSize));
    return headerSize;
}

void TResStreamWriter::WriteTo(TByteSink& sink) const {
    for (const TPiece& p : FPieces) {
        sink.Put(FHeaders.data() + p.headerOffset, p.headerSize);
        if (p.entry) sink.Put(p.entry->data.data(), p.entry->data.size());
        sink.Put(KZeros, p.padding);
    }
    sink.Flush();
}

Bytes TResStreamWriter::ToBytes() const {
    class TAppendSink : public TByteSink {
    public:
        explicit TAppendSink(Bytes& out) : FOut(out) {}
        void Put(const uint8_t* data, size_t size) override { FOut.insert(FOut.end(), data, data + size); }

    private:
        Bytes& FOut;
    };
    // FSize is 64-bit, so on a build with a narrower size_t the stream may not fit in memory.
    if (FSize > std::numeric_limits<size_t>::max()) throw EResFormatError(".res stream: too large");
    Bytes out;
    out.reserve(static_cast<size_t>(FSize));
    TAppendSink sink(out);
    WriteTo(sink);
    return out;
}

Bytes TResStreamWriter::Write(const std::vector<ResEntry>& entries) {
    TResStreamWriter writer;
    writer.Reserve(entries.size());
    for (const ResEntry& e : entries) writer.Add(e);
    return writer.ToBytes();
}

}  // namespace qv
