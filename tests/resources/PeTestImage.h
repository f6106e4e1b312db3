#pragma once
// Small synthetic Windows programs for the resource-section tests: headers, sections, appended
// data and a certificate table laid out as a linker would, so that each test can damage exactly
// one field. Sections are 0x1000 apart in memory and 0x200 apart in the file (so each holds at
// most 0x200 bytes).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/io/TByteSink.h"

namespace qv::test {

struct TPeTestSection {
    std::string name;
    Bytes data;
};

struct TPeTestSpec {
    bool pe32 = false;  // PE32 rather than PE32+
    std::vector<TPeTestSection> sections;
    int resourceSection = -1;  // the section the resource directory points at, if any
    Bytes appended;            // after the sections' file data
    Bytes certificate;         // after that, named by the certificate table's directory
};

constexpr uint32_t KPeHeaderSize = 0x200;
constexpr uint32_t SectionRva(size_t index) { return uint32_t(0x1000 * (index + 1)); }
constexpr uint32_t SectionFileOffset(size_t index) { return uint32_t(KPeHeaderSize + 0x200 * index); }

Bytes MakePeImage(const TPeTestSpec& spec);

// A resource section with one resource, type 10 "HELLO" language 0 holding "hi!", for a
// section loaded at rva. The offsets below let tests damage single fields of it.
Bytes OneResourceTree(uint32_t rva);
constexpr size_t KRootNumberedCountAt = 14;
constexpr size_t KTypeTableTargetAt = 44;  // the name entry's subdirectory offset
constexpr size_t KNameOffsetAt = 40;
constexpr size_t KDataEntryAt = 72;

// Header fields read directly.
uint16_t SectionCount(const Bytes& file);
uint32_t OptionalHeaderU32(const Bytes& file, size_t offset);

// Collects what a writer puts out.
class TBytesSink : public TByteSink {
public:
    void Put(const uint8_t* data, size_t size) override { bytes.insert(bytes.end(), data, data + size); }
    Bytes bytes;
};

}  // namespace qv::test
