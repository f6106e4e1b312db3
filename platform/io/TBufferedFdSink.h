#pragma once
// A sink that collects small pieces in a buffer of fixed size and writes it to a file
// descriptor when it is full; pieces as large as the buffer go out directly. It copies what it
// is given, so a writer may reuse its bytes at once and a file of any size is written with
// bounded memory and few system calls.
#include <string>

#include "platform/io/Bytes.h"
#include "platform/io/TFdGatherSink.h"

namespace qv {

class TBufferedFdSink : public TByteSink {
public:
    // path is used in error messages only.
    TBufferedFdSink(int fd, std::string path, size_t capacity = size_t(1) << 20);

    void Put(const uint8_t* data, size_t size) override;
    void PutCopy(const uint8_t* data, size_t size) override { Put(data, size); }
    // Throws EFCreateError naming the file when a write fails.
    void Flush() override;

private:
    TFdGatherSink FOut;
    Bytes FBuffer;
    size_t FUsed = 0;
};

}  // namespace qv
