/*
 * Implements the in-memory stream as one byte buffer and a cursor. Read copies from the cursor and
 * stops at the buffer's end. Write grows the buffer to fit and overwrites from the cursor.
 * TakeData hands the buffer out and leaves the stream empty at position 0.
 */
#include "platform/io/TMemoryStream.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace qv {

size_t TMemoryStream::Read(void* buffer, size_t count) {
    // A cursor at or past the end, which SetPosition allows, reads nothing and stays where it is.
    if (FPosition >= FData.size()) return 0;
    const size_t available = static_cast<size_t>(FData.size() - FPosition);
    const size_t n = count < available ? count : available;
    if (n) std::memcpy(buffer, FData.data() + FPosition, n);
    FPosition += n;
    return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
    if (count == 0) return 0;
    if (FPosition > std::numeric_limits<size_t>::max() - count)
        throw std::length_error("memory stream: write past the addressable size");
    const size_t end = static_cast<size_t>(FPosition) + count;
    // resize fills any gap before the cursor with zero bytes. With size 4 and cursor 10, writing 2
    // bytes makes bytes 4..9 zero and the size 12.
    if (end > FData.size()) FData.resize(end);
    std::memcpy(FData.data() + FPosition, buffer, count);
    FPosition = end;
    return count;
}

Bytes TMemoryStream::TakeData() {
    Bytes out = std::move(FData);
    Clear();
    return out;
}

void TMemoryStream::Clear() {
    FData.clear();
    FPosition = 0;
}

}  // namespace qv
