#include "platform/io/TBufferedFdSink.h"

#include <cstring>

namespace qv {

TBufferedFdSink::TBufferedFdSink(int fd, std::string path, size_t capacity)
    : FOut(fd, std::move(path)), FBuffer(capacity) {}

void TBufferedFdSink::Put(const uint8_t* data, size_t size) {
    if (size == 0) return;
    if (FUsed + size <= FBuffer.size()) {
        std::memcpy(FBuffer.data() + FUsed, data, size);
        FUsed += size;
        return;
    }
    if (size >= FBuffer.size()) {
        // What the buffer holds and the large piece leave in one write, the piece uncopied.
        FOut.Put(FBuffer.data(), FUsed);
        FOut.Put(data, size);
        FUsed = 0;
        FOut.Flush();
        return;
    }
    Flush();
    std::memcpy(FBuffer.data(), data, size);
    FUsed = size;
}

void TBufferedFdSink::Flush() {
    FOut.Put(FBuffer.data(), FUsed);
    FUsed = 0;
    FOut.Flush();
}

}  // namespace qv
