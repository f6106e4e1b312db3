/*
 * Builds small synthetic Windows programs in memory for the resource tests. MakePeImage writes the
 * headers, the section table and each section's data in one pass, padding every section to 0x200
 * bytes and giving section i the address SectionRva(i). It then patches the resource and
 * certificate directory entries through the saved directory offset, and writes the checksum last
 * so that it covers everything else. OneResourceTree lays out a fixed three-level tree holding one
 * resource, and the two readers at the end pull header fields back out of finished images.
 */
#include "tests/resources/PeTestImage.h"

#include "platform/io/TLeReader.h"
#include "platform/io/TLeWriter.h"
#include "tests/support/PeTools.h"

namespace qv::test {
namespace {

// The PE header starts right after the 64-byte DOS header, and the pointer written at 0x3C names
// this offset.
constexpr size_t KPeAt = 0x40;
constexpr size_t KOptionalAt = KPeAt + 24;

void PutDirectory(TLeWriter& w, uint32_t rva, uint32_t size) {
    w.PutU32(rva);
    w.PutU32(size);
}

}  // namespace

Bytes MakePeImage(const TPeTestSpec& spec) {
    Bytes file;
    TLeWriter w(file);
    w.PutU16(0x5A4D);
    w.PutZeros(0x3C - 2);
    w.PutU32(KPeAt);
    w.PutU32(0x00004550);
    w.PutU16(spec.pe32 ? 0x14C : 0x8664);
    w.PutU16(static_cast<uint16_t>(spec.sections.size()));
    w.PutZeros(12);  // time stamp, symbol table, symbol count
    // This is the optional header size: 96 fixed bytes for PE32 or 112 for PE32+, plus the 16
    // directories of 8 bytes written below, giving 224 or 240.
    w.PutU16(spec.pe32 ? 224 : 240);
    w.PutU16(0x22);
    uint32_t rawTotal = 0;
    // Sums each section's padded raw size; for example, a 300-byte .text counts as 512.
    for (const TPeTestSection& s : spec.sections) rawTotal += uint32_t(s.data.size() + TLeWriter::PaddingTo(s.data.size(), 0x200));
    // The image size is the address the next section would get, which is one past the end of the
    // last section.
    const uint32_t imageSize = SectionRva(spec.sections.size());
    w.PutU16(spec.pe32 ? 0x10B : 0x20B);
    w.PutU16(0);  // linker version
    w.PutU32(0);  // size of code
    w.PutU32(rawTotal);
    w.PutU32(0);
    w.PutU32(SectionRva(0));  // entry point
    w.PutU32(SectionRva(0));  // base of code
    if (spec.pe32) {
        w.PutU32(0);
        w.PutU32(0x400000);
    } else {
        w.PutU64(0x140000000);
    }
    // These are the section and file alignments, which SectionRva and the 0x200 padding below must
    // match.
    w.PutU32(0x1000);
    w.PutU32(0x200);
    w.PutZeros(16);  // versions, Win32VersionValue
    w.PutU32(imageSize);
    w.PutU32(KPeHeaderSize);
    w.PutU32(0);      // checksum, below
    w.PutU16(2);      // GUI
    w.PutU16(0x100);  // NX compatible
    // Writes four size fields, each 4 bytes in PE32 and 8 in PE32+.
    for (int i = 0; i < 4; ++i) spec.pe32 ? w.PutU32(0x100000) : w.PutU64(0x100000);
    w.PutU32(0);
    w.PutU32(16);
    // Keeps the position of the directory table so the resource and certificate entries can be
    // filled in once their values are known.
    const size_t directoriesAt = w.Size();
    w.PutZeros(16 * 8);
    for (size_t i = 0; i < spec.sections.size(); ++i) {
        const TPeTestSection& s = spec.sections[i];
        Bytes name(8, 0);
        std::copy(s.name.begin(), s.name.begin() + std::min<size_t>(8, s.name.size()), name.begin());
        w.PutBytes(name);
        w.PutU32(uint32_t(s.data.size()));
        w.PutU32(SectionRva(i));
        w.PutU32(uint32_t(s.data.size() + TLeWriter::PaddingTo(s.data.size(), 0x200)));
        w.PutU32(SectionFileOffset(i));
        w.PutZeros(12);
        w.PutU32(0x40000040);
    }
    // Pads the headers to KPeHeaderSize, the size of headers stored above.
    w.AlignTo(KPeHeaderSize);
    for (const TPeTestSection& s : spec.sections) {
        w.PutBytes(s.data);
        w.AlignTo(0x200);
    }
    if (spec.resourceSection >= 0) {
        // The resource directory is entry 2, at 16 bytes into the table; its size is the section's
        // unpadded data size.
        TLeWriter::StoreU32(file.data() + directoriesAt + 16, SectionRva(size_t(spec.resourceSection)));
        TLeWriter::StoreU32(file.data() + directoriesAt + 20, uint32_t(spec.sections[size_t(spec.resourceSection)].data.size()));
    }
    w.PutBytes(spec.appended);
    if (!spec.certificate.empty()) {
        w.AlignTo(8);
        // The certificate directory is entry 4; it holds a file offset, here the 8-aligned end of
        // the appended bytes, and not an address.
        TLeWriter::StoreU32(file.data() + directoriesAt + 32, uint32_t(file.size()));
        TLeWriter::StoreU32(file.data() + directoriesAt + 36, uint32_t(spec.certificate.size()));
        w.PutBytes(spec.certificate);
    }
    // The checksum field is still zero while it is computed, so the stored value matches what
    // ComputedChecksum gives for the finished file.
    TLeWriter::StoreU32(file.data() + KOptionalAt + 64, ComputedChecksum(file));
    return file;
}

Bytes OneResourceTree(uint32_t rva) {
    Bytes tree;
    TLeWriter w(tree);
    // A table is 12 zero bytes followed by its named and numbered entry counts, 16 bytes in all,
    // and its entries follow directly.
    auto table = [&w](uint16_t named, uint16_t numbered) {
        w.PutZeros(12);
        w.PutU16(named);
        w.PutU16(numbered);
    };
    table(0, 1);
    // Root entry: type 10, with the high bit marking its target as the table at offset 24.
    PutDirectory(w, 10, 0x80000000u | 24);
    table(1, 0);
    // Named entry: the name is at offset 88 and the subtree is the table at offset 48.
    PutDirectory(w, 0x80000000u | 88, 0x80000000u | 48);
    table(0, 1);
    // Language 0 points without the high bit to the data entry written next, at offset 72.
    PutDirectory(w, 0, KDataEntryAt);
    PutDirectory(w, rva + 104, 3);
    // Finishes the 16-byte data entry; the length-prefixed UTF-16 name then runs from 88 to 100,
    // and aligning to 8 puts the data at 104, as the entry above says.
    w.PutZeros(8);
    w.PutU16(5);
    for (char c : std::string("HELLO")) w.PutU16(static_cast<uint16_t>(c));
    w.AlignTo(8);
    w.PutBytes(Bytes{'h', 'i', '!'});
    return tree;
}

uint32_t OptionalHeaderU32(const Bytes& file, size_t offset) {
    // The offset at 0x3C locates the PE header, and the optional header starts 24 bytes after it.
    const size_t opt = TLeReader::LoadU32(file.data() + 0x3C) + 24;
    return TLeReader::LoadU32(file.data() + opt + offset);
}

// The section count is the 16-bit field 6 bytes into the PE header.
uint16_t SectionCount(const Bytes& file) { return TLeReader::LoadU16(file.data() + TLeReader::LoadU32(file.data() + 0x3C) + 6); }

}  // namespace qv::test
