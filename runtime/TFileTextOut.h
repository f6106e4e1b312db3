#pragma once
#include <cstdio>

#include "runtime/TTextOut.h"

namespace qv {

// A C stream (stdout, stderr): bytes as they are, flushed by the C library as usual. An error
// stream flushes the output stream first (flushFirst), so that what was said before it comes
// before it, also when both go to one pipe.
class TFileTextOut : public TTextOut {
public:
    explicit TFileTextOut(std::FILE* file, std::FILE* flushFirst = nullptr) : FFile(file), FFlushFirst(flushFirst) {}
    void Write(const char* data, size_t size) override {
        if (FFlushFirst) std::fflush(FFlushFirst);
        std::fwrite(data, 1, size, FFile);
    }

private:
    std::FILE* FFile;
    std::FILE* FFlushFirst;
};

}  // namespace qv
