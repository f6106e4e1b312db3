#pragma once
// Bounds-checked little-endian reading from a byte range. Every read either succeeds completely
// or throws EResFormatError naming the container, the field and the offset: a damaged file can
// never make a caller read outside the range.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

class TLeReader {
public:
    // context names the container in messages (".res stream", "ELF file"); offsets in messages
    // are counted from base, the position of data inside the whole container.
    TLeReader(const uint8_t* data, size_t size, std::string context, uint64_t base = 0);

    // A reader over count bytes from offset (inside this range), reporting whole-container offsets.
    TLeReader Sub(uint64_t offset, uint64_t count, const char* field) const;

    size_t Offset() const { return FOffset; }
    size_t Size() const { return FSize; }
    size_t Remaining() const { return FSize - FOffset; }
    bool AtEnd() const { return FOffset == FSize; }

    uint8_t ReadU8(const char* field) { return *Take(1, field); }
    uint16_t ReadU16(const char* field) { return LoadU16(Take(2, field)); }
    uint32_t ReadU32(const char* field) { return LoadU32(Take(4, field)); }
    uint64_t ReadU64(const char* field) { return LoadU64(Take(8, field)); }
    // count bytes at the offset, returned in place (valid as long as the range is).
    const uint8_t* ReadBytes(uint64_t count, const char* field);
    // A zero-terminated UTF-16LE string; the terminator is consumed, not returned.
    std::u16string ReadZString16(const char* field);

    // Moves to an absolute offset inside the range (the end itself is allowed).
    void Seek(uint64_t offset, const char* field);
    void Skip(uint64_t count, const char* field);
    // Skips to the next multiple of alignment, counted from the start of the range.
    void AlignTo(size_t alignment, const char* field);

    // Throws EResFormatError: "<context>: <what> at offset <offset>", offset counted in this range.
    [[noreturn]] void Fail(const std::string& what, uint64_t offset) const;

    // One field from memory the caller has already checked to hold it (a fixed-size record
    // whose size was compared, a pixel row inside a checked bitmap).
    static uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
    static uint32_t LoadU32(const uint8_t* p) {
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    static uint64_t LoadU64(const uint8_t* p) { return LoadU32(p) | static_cast<uint64_t>(LoadU32(p + 4)) << 32; }

private:
    void Require(uint64_t count, const char* field) const {
        if (count > Remaining()) FailShort(count, field);
    }
    [[noreturn]] void FailShort(uint64_t count, const char* field) const;
    // Checks count bytes, moves past them and returns where they start.
    const uint8_t* Take(size_t count, const char* field) {
        Require(count, field);
        const uint8_t* p = FData + FOffset;
        FOffset += count;
        return p;
    }

    const uint8_t* FData;
    size_t FSize;
    size_t FOffset = 0;
    std::string FContext;
    uint64_t FBase;
};

}  // namespace qv
