#pragma once
// The headers of a Windows executable (PE32 or PE32+) and its resource directory tree, read from
// a file's bytes. Every field is checked against the bytes present: a damaged file throws
// EResFormatError naming the field and the offset, never reads outside the range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/res/TResView.h"

namespace qv {

class TPeImage {
public:
    struct TSection {
        std::string name;
        uint32_t virtualSize = 0;
        uint32_t virtualAddress = 0;
        uint32_t rawSize = 0;
        uint32_t rawOffset = 0;
        uint32_t characteristics = 0;
        uint64_t RawEnd() const { return uint64_t(rawOffset) + rawSize; }
    };
    struct TDirectory {
        uint32_t rva = 0;  // a file offset for the certificate table
        uint32_t size = 0;
    };

    static constexpr size_t KResourceDirectory = 2;
    static constexpr size_t KCertificateDirectory = 4;
    static constexpr size_t KSectionHeaderSize = 40;

    // The file starts as a Windows program does: "MZ", and "PE\0\0" where that header says;
    // the rest may still be damaged.
    static bool HasPeSignature(const uint8_t* data, size_t size);

    // data must stay alive while the image and the views it hands out are used.
    TPeImage(const uint8_t* data, size_t size);

    const uint8_t* Data() const { return FData; }
    size_t Size() const { return FSize; }
    bool IsPe32Plus() const { return FPe32Plus; }
    const std::vector<TSection>& Sections() const { return FSections; }
    // An empty directory when the header has fewer entries.
    TDirectory Directory(size_t index) const;
    size_t DirectoryCount() const { return FDirectories.size(); }

    uint32_t FileAlignment() const { return FFileAlignment; }
    uint32_t SectionAlignment() const { return FSectionAlignment; }
    uint32_t SizeOfHeaders() const { return FSizeOfHeaders; }
    uint32_t SizeOfInitializedData() const { return FSizeOfInitializedData; }
    uint32_t CheckSum() const { return FCheckSum; }
    uint32_t PointerToSymbolTable() const { return FPointerToSymbolTable; }
    // Past the headers and every section's file data: where data appended to the file starts.
    uint64_t EndOfSections() const;

    // Offsets of the fields a writer changes, from the start of the file.
    size_t NumberOfSectionsOffset() const { return FCoffOffset + 2; }
    size_t PointerToSymbolTableOffset() const { return FCoffOffset + 8; }
    size_t SizeOfInitializedDataOffset() const { return FOptionalOffset + 8; }
    size_t SizeOfImageOffset() const { return FOptionalOffset + 56; }
    size_t CheckSumOffset() const { return FOptionalOffset + 64; }
    size_t DirectoryOffset(size_t index) const { return FDirectoriesOffset + 8 * index; }
    size_t SectionTableOffset() const { return FSectionTableOffset; }

    // The file offset of size bytes at rva, all inside one section's file data.
    uint64_t FileOffset(uint32_t rva, uint32_t size, const char* field) const;

    // Every resource of the resource directory, its data in place; none without a directory.
    std::vector<TResView> Resources() const;

private:
    void ReadOptionalHeader(uint64_t offset, uint16_t size);
    void ReadSections(uint64_t offset, uint16_t count);

    const uint8_t* FData;
    size_t FSize;
    bool FPe32Plus = false;
    size_t FCoffOffset = 0;
    size_t FOptionalOffset = 0;
    size_t FDirectoriesOffset = 0;
    size_t FSectionTableOffset = 0;
    uint32_t FFileAlignment = 0;
    uint32_t FSectionAlignment = 0;
    uint32_t FSizeOfHeaders = 0;
    uint32_t FSizeOfInitializedData = 0;
    uint32_t FCheckSum = 0;
    uint32_t FPointerToSymbolTable = 0;
    std::vector<TDirectory> FDirectories;
    std::vector<TSection> FSections;
};

}  // namespace qv
