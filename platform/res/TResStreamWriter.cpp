/*
 * Builds a .res stream as a list of pieces, each a header in the shared FHeaders buffer, a pointer
 * to the entry whose data follows it, and a count of zero padding bytes. The constructor adds the
 * leading empty record, so it is always written first. Each Add encodes its header at once, which
 * is where size and name errors are thrown, and adds the record's full length to FSize. WriteTo
 * then emits header, data and padding per piece in the order added. Entries are referenced, not
 * copied, so they must outlive any WriteTo or ToBytes call.
 */
#include "platform/res/TResStreamWriter.h"

#include <limits>

#include "platform/res/EResFormatError.h"
#include "platform/io/TLeWriter.h"

namespace qv {
namespace {

// A number is written as the marker 0xFFFF followed by its 16-bit value; a name is written as
// zero-terminated UTF-16. A false return from PutZString16 is reported as a name holding a zero
// character.
void PutId(TLeWriter& out, const ResId& id, const char* what) {
    if (id.IsNumber()) {
        out.PutU16(0xFFFF);
        out.PutU16(id.AsNumber());
        return;
    }
    if (!out.PutZString16(id.AsName()))
        throw EResFormatError(std::string(".res stream: the ") + what + " contains a zero character");
}

}  // namespace

// WriteTo copies p.padding bytes from this array, so padding must stay at most 4.
const uint8_t TResStreamWriter::KZeros[4] = {0, 0, 0, 0};

// Type 0, name 0, memory flags 0 and no data; the other header fields keep ResEntry's defaults.
TResStreamWriter::TResStreamWriter() {
    ResEntry empty;
    empty.type = ResId::Number(0);
    empty.name = ResId::Number(0);
    empty.memoryFlags = 0;
    AddRecord(nullptr, empty);
}

void TResStreamWriter::Reserve(size_t entries) {
    // The extra piece is for the leading empty record; 64 bytes per header is only a starting
    // capacity.
    FPieces.reserve(entries + 1);
    FHeaders.reserve((entries + 1) * 64);
}

void TResStreamWriter::Add(const ResEntry& entry) { AddRecord(&entry, entry); }

// The header's offset is stored rather than a pointer because FHeaders may reallocate as later
// headers are appended. For example, 5 data bytes with a 32-byte header pad by 3, adding 40 to
// FSize.
void TResStreamWriter::AddRecord(const ResEntry* entry, const ResEntry& fields) {
    const uint64_t dataSize = entry ? entry->data.size() : 0;
    const size_t start = FHeaders.size();
    const size_t headerSize = AppendHeader(FHeaders, fields, dataSize);
    const size_t padding = Padding(dataSize);
    FPieces.push_back(TPiece{start, headerSize, entry, padding});
    FSize += headerSize + dataSize + padding;
}

size_t TResStreamWriter::AppendHeader(Bytes& bytes, const ResHeader& fields, uint64_t dataSize) {
    if (dataSize > std::numeric_limits<uint32_t>::max())
        throw EResFormatError(".res stream: resource " + fields.name.ToString() + " is 4 GiB or larger");
    // HeaderSize is written as 0 first and patched at start + 4 once the names and their padding
    // have fixed the length.
    const size_t start = bytes.size();
    TLeWriter out(bytes);
    out.PutU32(static_cast<uint32_t>(dataSize));
    out.PutU32(0);  // HeaderSize, known once the names are in
    PutId(out, fields.type, "type name");
    PutId(out, fields.name, "resource name");
    // This aligns the fixed fields that follow to 4 bytes, counted from the header's own start.
    out.PutZeros(Padding(out.Size() - start));
    out.PutU32(fields.dataVersion);
    out.PutU16(fields.memoryFlags);
    out.PutU16(fields.language);
    out.PutU32(fields.version);
    out.PutU32(fields.characteristics);
    const size_t headerSize = out.Size() - start;
    if (headerSize > std::numeric_limits<uint32_t>::max())
        throw EResFormatError(".res stream: the names of resource " + fields.name.ToString() + " are too long");
    out.PatchU32(start + 4, static_cast<uint32_t>(headerSize));
    return headerSize;
}

void TResStreamWriter::WriteTo(TByteSink& sink) const {
    for (const TPiece& p : FPieces) {
        sink.Put(FHeaders.data() + p.headerOffset, p.headerSize);
        if (p.entry) sink.Put(p.entry->data.data(), p.entry->data.size());
        // Zero bytes bring each record's end to a 4-byte boundary, so the next header starts
        // aligned.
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
    // This can only trip where size_t is narrower than 64 bits; FSize lets the buffer be reserved
    // once at its exact size.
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
