#pragma once
// Where a program's resources are written as a new file is made: the overlay writer for ELF
// programs, the resource-section writer for Windows programs. Each takes the program when made.
#include <cstddef>
#include <cstdint>

#include "platform/io/Bytes.h"
#include "platform/res/ResId.h"

namespace qv {

class TResourceWriter {
public:
    virtual ~TResourceWriter() = default;
    // Adds a resource, replacing one of the same type, name and language that the program
    // already has. Throws EResFormatError for what the format cannot hold.
    virtual void Add(const ResId& type, const ResId& name, uint16_t language, const uint8_t* data, size_t size) = 0;
    // The same for bytes the writer may take over rather than copy.
    virtual void Add(const ResId& type, const ResId& name, uint16_t language, Bytes&& data) {
        Add(type, name, language, data.data(), data.size());
    }
    // Leaves out a resource the program has (nothing when it has none).
    virtual void Remove(const ResId& type, const ResId& name, uint16_t language) = 0;
    // Writes what remains and flushes the sink.
    virtual void Finish() = 0;
};

}  // namespace qv
