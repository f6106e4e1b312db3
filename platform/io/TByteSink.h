#pragma once
// Where a writer puts its output piece by piece. A sink may keep the pointer until its Flush, so
// the bytes must stay alive and unchanged until then; PutCopy takes what it needs at once, for
// writers that reuse their bytes.
#include <cstddef>
#include <cstdint>

namespace qv {

class TByteSink {
public:
    virtual ~TByteSink() = default;
    virtual void Put(const uint8_t* data, size_t size) = 0;
    virtual void Flush() {}
    virtual void PutCopy(const uint8_t* data, size_t size) {
        Put(data, size);
        Flush();
    }
};

}  // namespace qv
