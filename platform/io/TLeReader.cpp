/*
 * Keeps an offset into a borrowed byte range; each read first checks that enough bytes remain and
 * otherwise throws through Fail, which prefixes the context and adds base so that messages give
 * positions in the whole container. Sub makes a nested reader over the same bytes.
 */
#include "platform/io/TLeReader.h"

#include "platform/res/EResFormatError.h"

namespace qv {

TLeReader::TLeReader(const uint8_t* data, size_t size, std::string context, uint64_t base)
    : FData(data), FSize(data ? size : 0), FContext(std::move(context)), FBase(base) {}

TLeReader TLeReader::Sub(uint64_t offset, uint64_t count, const char* field) const {
    // The check is count > FSize - offset rather than offset + count > FSize, so a huge count
    // cannot wrap around and pass.
    if (offset > FSize || count > FSize - offset)
        Fail(std::string(field) + " (" + std::to_string(count) + " bytes) runs past the end", offset);
    return TLeReader(FData + offset, static_cast<size_t>(count), FContext, FBase + offset);
}

void TLeReader::Fail(const std::string& what, uint64_t offset) const {
    throw EResFormatError(FContext + ": " + what + " at offset " + std::to_string(FBase + offset));
}

void TLeReader::FailShort(uint64_t count, const char* field) const {
    Fail(std::string(field) + " runs past the end (" + std::to_string(count) + " bytes wanted, " +
             std::to_string(Remaining()) + " left)",
         FOffset);
}

const uint8_t* TLeReader::ReadBytes(uint64_t count, const char* field) {
    Require(count, field);
    const uint8_t* p = FData + FOffset;
    FOffset += static_cast<size_t>(count);
    return p;
}

std::u16string TLeReader::ReadZString16(const char* field) {
    const size_t start = FOffset;
    std::u16string text;
    for (;;) {
        // Checked before each unit so that a string running off the end reports where it started,
        // not where reading stopped.
        if (Remaining() < 2) Fail(std::string(field) + " has no terminating zero", start);
        const char16_t c = static_cast<char16_t>(ReadU16(field));
        if (c == 0) return text;
        text.push_back(c);
    }
}

void TLeReader::Seek(uint64_t offset, const char* field) {
    if (offset > FSize)
        Fail(std::string(field) + " points past the end (size " + std::to_string(FSize) + ")", offset);
    FOffset = static_cast<size_t>(offset);
}

void TLeReader::Skip(uint64_t count, const char* field) {
    Require(count, field);
    FOffset += static_cast<size_t>(count);
}

void TLeReader::AlignTo(size_t alignment, const char* field) {
    // Offset 6 with alignment 4 gives over 2, so 2 bytes are skipped to offset 8; an aligned
    // offset skips nothing.
    const size_t over = FOffset % alignment;
    if (over) Skip(alignment - over, field);
}

}  // namespace qv
