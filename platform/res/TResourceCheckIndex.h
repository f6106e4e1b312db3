#pragma once
// The check index a package carries beside its resources: for every resource the compiler wrote,
// its type, name, language, size and CRC-32 (zlib's). The index ends in a CRC-32 of its own
// bytes, so a damaged index is told apart from damaged resources.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/res/ResId.h"

namespace qv {

struct TResourceCheck {
    ResId type;
    ResId name;
    uint16_t language = 0;
    uint32_t size = 0;
    uint32_t crc = 0;
};

class TResourceCheckIndex {
public:
    // The raw data resource (type 10, neutral language) that holds the index.
    static constexpr const char* kName = "QVCHECK";

    static uint32_t Crc32(const uint8_t* data, size_t size);
    // A resource as a reader is told about it: "ICON 17", "GROUP_ICON \"_ICONPACK3\"".
    static std::string PartName(const ResId& type, const ResId& name);

    void Add(const ResId& type, const ResId& name, uint16_t language, const uint8_t* data, size_t size);
    const std::vector<TResourceCheck>& Checks() const { return FChecks; }
    Bytes Encode() const;
    // Throws EResDamaged naming the index when the bytes are not a whole, undamaged index.
    static std::vector<TResourceCheck> Decode(const uint8_t* data, size_t size);

private:
    std::vector<TResourceCheck> FChecks;
};

}  // namespace qv
