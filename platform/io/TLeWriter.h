#pragma once
// Little-endian writing, the counterpart of TLeReader: appends fields to a byte buffer, pads to
// alignments counted from the buffer's start and fills in fields whose value is known later
// (a size). Store* write one field in place into memory the caller has sized.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/io/Bytes.h"

namespace qv {

class TLeWriter {
public:
    explicit TLeWriter(Bytes& out) : FOut(out) {}

    size_t Size() const { return FOut.size(); }

    void PutU8(uint8_t v) { FOut.push_back(v); }
    void PutU16(uint16_t v) {
        uint8_t b[2];
        StoreU16(b, v);
        FOut.insert(FOut.end(), b, b + 2);
    }
    void PutU32(uint32_t v) {
        uint8_t b[4];
        StoreU32(b, v);
        FOut.insert(FOut.end(), b, b + 4);
    }
    void PutU64(uint64_t v) {
        uint8_t b[8];
        StoreU64(b, v);
        FOut.insert(FOut.end(), b, b + 8);
    }
    void PutBytes(const uint8_t* data, size_t count) { FOut.insert(FOut.end(), data, data + count); }
    void PutBytes(const Bytes& data) { FOut.insert(FOut.end(), data.begin(), data.end()); }
    void PutZeros(size_t count) { FOut.insert(FOut.end(), count, 0); }
    // The text as UTF-16LE, then a zero unit; the text itself may hold no zero, so that
    // TLeReader::ReadZString16 gives it back (false and nothing written otherwise).
    bool PutZString16(const std::u16string& text);
    // Zero bytes up to the next multiple of alignment, counted from the buffer's start.
    void AlignTo(size_t alignment) { PutZeros(PaddingTo(FOut.size(), alignment)); }

    // Overwrites a field written before (at offset from the buffer's start).
    void PatchU16(size_t offset, uint16_t v) { StoreU16(FOut.data() + offset, v); }
    void PatchU32(size_t offset, uint32_t v) { StoreU32(FOut.data() + offset, v); }

    static size_t PaddingTo(uint64_t offset, size_t alignment) {
        return static_cast<size_t>((alignment - offset % alignment) % alignment);
    }
    static void StoreU16(uint8_t* p, uint16_t v) {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
    }
    static void StoreU32(uint8_t* p, uint32_t v) {
        StoreU16(p, static_cast<uint16_t>(v));
        StoreU16(p + 2, static_cast<uint16_t>(v >> 16));
    }
    static void StoreU64(uint8_t* p, uint64_t v) {
        StoreU32(p, static_cast<uint32_t>(v));
        StoreU32(p + 4, static_cast<uint32_t>(v >> 32));
    }

private:
    Bytes& FOut;
};

}  // namespace qv
