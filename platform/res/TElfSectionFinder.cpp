/*
 * Locates a named section in a 64-bit little-endian ELF file by walking its section header table
 * and comparing names from the section-name string table. Search reads the header fields at their
 * fixed ELF64 offsets and supports extended numbering, where the real count and string-table index
 * are kept in header 0. Every offset goes through a bounds-checked reader, so damaged headers
 * raise EResFormatError. Find turns that error into a Damaged result, and turns a file that is not
 * ELF64 little-endian into NotElf.
 */
#include "platform/res/TElfSectionFinder.h"

#include <cstring>

#include "platform/res/EResFormatError.h"
#include "platform/io/TLeReader.h"

namespace qv {
namespace {

constexpr uint64_t KElfHeaderSize = 64;
constexpr uint64_t KSectionHeaderSize = 64;
constexpr uint32_t KShtNobits = 8;
constexpr uint16_t KShnXindex = 0xFFFF;

struct TSectionHeader {
    uint32_t name;
    uint32_t type;
    uint64_t offset;
    uint64_t size;
    uint32_t link;
};

bool IsElf64Le(const uint8_t* data, size_t size) {
    // Checks the ELF magic, then EI_CLASS 2 (64-bit) and EI_DATA 1 (little-endian); the size test
    // lets later fixed-offset reads of the file header succeed.
    return size >= KElfHeaderSize && std::memcmp(data, "\x7f" "ELF", 4) == 0 && data[4] == 2 && data[5] == 1;
}

TSectionHeader ReadSectionHeader(const TLeReader& file, uint64_t table, uint64_t entrySize, uint64_t index) {
    // entrySize may exceed the 64 bytes read here; only the fields named below are taken from each
    // entry.
    TLeReader r = file.Sub(table + index * entrySize, KSectionHeaderSize, "section header");
    TSectionHeader h{};
    h.name = r.ReadU32("sh_name");
    h.type = r.ReadU32("sh_type");
    r.Skip(16, "sh_flags and sh_addr");
    h.offset = r.ReadU64("sh_offset");
    h.size = r.ReadU64("sh_size");
    h.link = r.ReadU32("sh_link");
    return h;
}

// The zero-terminated name at offset inside the section-name table.
std::string SectionName(const TLeReader& strtab, uint32_t offset) {
    if (offset >= strtab.Size()) strtab.Fail("sh_name is outside the section name table", offset);
    TLeReader r = strtab.Sub(offset, strtab.Size() - offset, "sh_name");
    std::string name;
    for (;;) {
        // A table that ends before a zero byte makes the read fail, carrying this label.
        const char c = static_cast<char>(*r.ReadBytes(1, "section name (no terminating zero)"));
        if (c == 0) return name;
        name.push_back(c);
    }
}

TElfSectionFinder::TSection Search(const uint8_t* data, size_t size, const std::string& wanted) {
    TLeReader file(data, size, "ELF file");
    // e_shoff sits at 0x28 in the ELF64 header. e_shentsize sits at 0x3A, and e_shnum and
    // e_shstrndx follow it, two bytes each.
    file.Seek(0x28, "e_shoff");
    const uint64_t table = file.ReadU64("e_shoff");
    file.Seek(0x3A, "e_shentsize");
    const uint64_t entrySize = file.ReadU16("e_shentsize");
    uint64_t count = file.ReadU16("e_shnum");
    uint32_t strIndex = file.ReadU16("e_shstrndx");
    TElfSectionFinder::TSection found;
    found.result = TElfSectionFinder::EResult::NoSection;
    if (table == 0) return found;  // no section headers at all
    if (table > size) file.Fail("e_shoff points past the end", 0x28);
    if (entrySize < KSectionHeaderSize) file.Fail("e_shentsize is too small", 0x3A);
    // Large tables keep their real count and string-table index in the first header.
    const TSectionHeader first = ReadSectionHeader(file, table, entrySize, 0);
    // An e_shnum of 0 means the count is kept in the first header's sh_size. The value SHN_XINDEX
    // means the string-table index is kept in its sh_link.
    if (count == 0) count = first.size;
    if (strIndex == KShnXindex) strIndex = first.link;
    // Dividing keeps count * entrySize from overflowing. Example: a 4096-byte file with 64-byte
    // entries allows at most 64 headers.
    if (count > size / entrySize) file.Fail("section header table runs past the end", table);
    if (strIndex >= count) file.Fail("e_shstrndx is out of range", 0x3E);
    const TSectionHeader names = ReadSectionHeader(file, table, entrySize, strIndex);
    const TLeReader strtab = file.Sub(names.offset, names.size, "section name table");
    // Header 0 is the null section, so the scan starts at 1 and returns the first header whose
    // name matches.
    for (uint64_t i = 1; i < count; ++i) {
        const TSectionHeader h = ReadSectionHeader(file, table, entrySize, i);
        if (SectionName(strtab, h.name) != wanted) continue;
        if (h.type == KShtNobits) return found;
        // The sub-reader is discarded; the call is there only for its check that the section lies
        // inside the file.
        file.Sub(h.offset, h.size, ("section " + wanted).c_str());
        found.result = TElfSectionFinder::EResult::Found;
        found.offset = h.offset;
        found.size = h.size;
        return found;
    }
    return found;
}

}  // namespace

TElfSectionFinder::TSection TElfSectionFinder::Find(const uint8_t* data, size_t size, const std::string& name) {
    if (!data || !IsElf64Le(data, size)) return TSection{};
    try {
        return Search(data, size, name);
    } catch (const EResFormatError& e) {
        TSection damaged;
        damaged.result = EResult::Damaged;
        damaged.error = e.what();
        return damaged;
    }
}

}  // namespace qv
