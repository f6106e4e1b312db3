/*
 * Parses the headers of a PE file and its resource directory, reading each field through a
 * bounds-checked TLeReader. The constructor reads the COFF header, then the optional header, then
 * the section table that follows it, and records the file offsets of fields a writer patches.
 * FileOffset maps a relative address to file bytes through the section table. Resources finds the
 * directory's bytes and walks them with TResourceWalk, whose views point into the original data.
 */
#include "platform/res/TPeImage.h"

#include <unordered_set>

#include "platform/io/TLeReader.h"
#include "platform/res/EResFormatError.h"

namespace qv {
namespace {

constexpr uint16_t KDosMagic = 0x5A4D;        // "MZ"
constexpr uint32_t KPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t KPe32Magic = 0x10B;
constexpr uint16_t KPe32PlusMagic = 0x20B;
// In a directory entry the high bit marks a name (in the identifier) or a subtable (in the
// target); the other bits are an offset from the directory's start.
constexpr uint32_t KHighBit = 0x80000000u;
constexpr size_t KCoffHeaderSize = 20;
constexpr size_t KTableHeaderSize = 16;
constexpr size_t KTableEntrySize = 8;
constexpr size_t KDataEntrySize = 16;

bool IsPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// The resource directory tree: three levels (type, name, language) of tables whose offsets count
// from the directory's start. Each table is read once, so a tree that points back into itself
// fails instead of running on, and the number of resources stays bounded by the bytes.
class TResourceWalk {
public:
    TResourceWalk(const TPeImage& image, TLeReader tree) : FImage(image), FTree(std::move(tree)) {}

    // Starts at the root table, offset 0; the path gains its type, name and language level by
    // level and is copied into each view.
    std::vector<TResView> Run() {
        TResView path;
        Table(0, 0, path);
        return std::move(FViews);
    }

private:
    void Table(uint32_t offset, int level, TResView& path) {
        // insert fails for an offset already read, so a table that is its own ancestor, or one
        // shared by two entries, stops the walk.
        if (!FVisited.insert(offset).second) FTree.Fail("resource directory loop", offset);
        TLeReader header = FTree.Sub(offset, KTableHeaderSize, "resource directory table");
        header.Skip(12, "resource directory table");
        // The 16-bit named and numbered counts are summed in 32 bits. For example, 2 named and 3
        // numbered give 5 entries: 40 bytes after the 16-byte header, all bounds-checked before
        // any is read.
        const uint32_t count = uint32_t(header.ReadU16("named entries")) + header.ReadU16("numbered entries");
        TLeReader entries = FTree.Sub(uint64_t(offset) + KTableHeaderSize, uint64_t(count) * KTableEntrySize,
                                      "resource directory entries");
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t at = uint64_t(offset) + KTableHeaderSize + uint64_t(i) * KTableEntrySize;
            const uint32_t id = entries.ReadU32("resource directory entry");
            const uint32_t target = entries.ReadU32("resource directory entry");
            ResId key = Id(id, at);
            const bool isTable = (target & KHighBit) != 0;
            // Entries at the type and name levels must point to subtables, and those at the
            // language level to data entries, so a type entry without the high bit fails.
            if (isTable != (level < 2)) FTree.Fail("resource directory entry of the wrong kind", at);
            if (level == 0) path.type = std::move(key);
            if (level == 1) path.name = std::move(key);
            // One path is shared by the whole walk. Each entry sets its level's field before
            // descending, so every data entry sees the type and name of its own branch.
            if (level < 2) {
                Table(target & ~KHighBit, level + 1, path);
                continue;
            }
            if (!key.IsNumber()) FTree.Fail("resource language given by name", at);
            path.language = key.AsNumber();
            Data(target, path);
        }
    }

    ResId Id(uint32_t id, uint64_t at) {
        // With the high bit set, the rest is the offset of a counted name; otherwise the
        // identifier must fit 16 bits, so 0x10000 fails.
        if (id & KHighBit) return ResId::Name(Name(id & ~KHighBit));
        if (id > 0xFFFF) FTree.Fail("resource identifier out of range", at);
        return ResId::Number(static_cast<uint16_t>(id));
    }

    std::u16string Name(uint32_t offset) {
        TLeReader length = FTree.Sub(offset, 2, "resource name");
        const uint16_t count = length.ReadU16("resource name length");
        TLeReader units = FTree.Sub(uint64_t(offset) + 2, uint64_t(count) * 2, "resource name");
        std::u16string name;
        name.reserve(count);
        for (uint16_t i = 0; i < count; ++i) name.push_back(static_cast<char16_t>(units.ReadU16("resource name")));
        return name;
    }

    void Data(uint32_t offset, TResView& path) {
        TLeReader entry = FTree.Sub(offset, KDataEntrySize, "resource data entry");
        const uint32_t rva = entry.ReadU32("resource data address");
        const uint32_t size = entry.ReadU32("resource data size");
        TResView view = path;
        // A data entry holds a relative address, not a tree offset, so it is mapped through the
        // sections. The data must lie wholly inside one section's file data, or FileOffset throws.
        view.data = FImage.Data() + FImage.FileOffset(rva, size, "resource data");
        view.size = size;
        FViews.push_back(std::move(view));
    }

    const TPeImage& FImage;
    TLeReader FTree;
    std::unordered_set<uint32_t> FVisited;
    std::vector<TResView> FViews;
};

}  // namespace

bool TPeImage::HasPeSignature(const uint8_t* data, size_t size) {
    if (size < 0x40 || TLeReader::LoadU16(data) != KDosMagic) return false;
    const uint32_t at = TLeReader::LoadU32(data + 0x3C);
    // Comparing with size - 4 keeps the 4-byte read inside the data, and it cannot wrap since size
    // is at least 0x40 here.
    return at <= size - 4 && TLeReader::LoadU32(data + at) == KPeSignature;
}

TPeImage::TPeImage(const uint8_t* data, size_t size) : FData(data), FSize(data ? size : 0) {
    TLeReader file(FData, FSize, "PE file");
    if (file.ReadU16("DOS signature") != KDosMagic) file.Fail("no DOS signature", 0);
    file.Seek(0x3C, "PE header offset");
    const uint32_t peOffset = file.ReadU32("PE header offset");
    TLeReader pe = file.Sub(peOffset, 4 + KCoffHeaderSize, "PE and COFF headers");
    if (pe.ReadU32("PE signature") != KPeSignature) file.Fail("no PE signature", peOffset);
    FCoffOffset = size_t(peOffset) + 4;
    pe.Skip(2, "machine");
    const uint16_t sectionCount = pe.ReadU16("number of sections");
    pe.Skip(4, "time stamp");
    FPointerToSymbolTable = pe.ReadU32("symbol table pointer");
    pe.Skip(4, "number of symbols");
    const uint16_t optionalSize = pe.ReadU16("optional header size");
    FOptionalOffset = FCoffOffset + KCoffHeaderSize;
    ReadOptionalHeader(FOptionalOffset, optionalSize);
    ReadSections(uint64_t(FOptionalOffset) + optionalSize, sectionCount);
}

void TPeImage::ReadOptionalHeader(uint64_t offset, uint16_t size) {
    TLeReader file(FData, FSize, "PE file");
    TLeReader opt = file.Sub(offset, size, "optional header");
    const uint16_t magic = opt.ReadU16("optional header magic");
    if (magic != KPe32Magic && magic != KPe32PlusMagic) opt.Fail("unknown optional header magic", 0);
    FPe32Plus = magic == KPe32PlusMagic;
    opt.Seek(8, "size of initialized data");
    FSizeOfInitializedData = opt.ReadU32("size of initialized data");
    opt.Seek(32, "section alignment");
    FSectionAlignment = opt.ReadU32("section alignment");
    FFileAlignment = opt.ReadU32("file alignment");
    // Both alignments must be powers of two, and the file alignment at most 64 KB: 0x200 passes,
    // while 0x300 and 0 fail.
    if (!IsPowerOfTwo(FSectionAlignment) || !IsPowerOfTwo(FFileAlignment) || FFileAlignment > 0x10000)
        opt.Fail("bad file or section alignment", 32);
    opt.Seek(60, "size of headers");
    FSizeOfHeaders = opt.ReadU32("size of headers");
    if (FSizeOfHeaders > FSize) opt.Fail("headers larger than the file", 60);
    FCheckSum = opt.ReadU32("checksum");
    // The count of data directories sits at 92 in PE32 and at 108 in PE32+, whose image base and
    // stack and heap sizes are 8 bytes wide.
    const size_t countAt = FPe32Plus ? 108 : 92;
    opt.Seek(countAt, "number of data directories");
    const uint32_t count = opt.ReadU32("number of data directories");
    FDirectoriesOffset = static_cast<size_t>(offset) + countAt + 4;
    // The directories must fit within the optional header's declared size, so a huge count fails
    // here before resize allocates.
    TLeReader dirs = opt.Sub(countAt + 4, uint64_t(count) * 8, "data directories");
    FDirectories.resize(count);
    for (TDirectory& d : FDirectories) {
        d.rva = dirs.ReadU32("data directory address");
        d.size = dirs.ReadU32("data directory size");
    }
}

void TPeImage::ReadSections(uint64_t offset, uint16_t count) {
    TLeReader file(FData, FSize, "PE file");
    TLeReader table = file.Sub(offset, uint64_t(count) * KSectionHeaderSize, "section table");
    FSectionTableOffset = static_cast<size_t>(offset);
    FSections.resize(count);
    for (TSection& s : FSections) {
        const uint8_t* name = table.ReadBytes(8, "section name");
        size_t length = 0;
        while (length < 8 && name[length]) ++length;
        s.name.assign(reinterpret_cast<const char*>(name), length);
        s.virtualSize = table.ReadU32("section virtual size");
        s.virtualAddress = table.ReadU32("section address");
        s.rawSize = table.ReadU32("section file size");
        s.rawOffset = table.ReadU32("section file offset");
        table.Skip(12, "section relocations");
        s.characteristics = table.ReadU32("section characteristics");
        // A section with no file data is not checked; any other must end within the file.
        if (s.rawSize && s.RawEnd() > FSize)
            file.Fail("section " + s.name + " runs past the end of the file", s.rawOffset);
    }
}

TPeImage::TDirectory TPeImage::Directory(size_t index) const {
    return index < FDirectories.size() ? FDirectories[index] : TDirectory{};
}

uint64_t TPeImage::EndOfSections() const {
    uint64_t end = FSizeOfHeaders;
    for (const TSection& s : FSections)
        if (s.rawSize && s.RawEnd() > end) end = s.RawEnd();
    return end;
}

uint64_t TPeImage::FileOffset(uint32_t rva, uint32_t size, const char* field) const {
    for (const TSection& s : FSections) {
        if (rva < s.virtualAddress) continue;
        const uint64_t into = uint64_t(rva) - s.virtualAddress;
        // The first section in table order that holds all size bytes wins. With a section at
        // address 0x1000, file offset 0x400 and 0x200 raw bytes, rva 0x1080 with size 0x10 maps to
        // 0x480. Since into must be below rawSize, even a zero size needs an address inside the
        // file data.
        if (into < s.rawSize && into + size <= s.rawSize) return s.rawOffset + into;
    }
    throw EResFormatError("PE file: " + std::string(field) + " at address " + std::to_string(rva) + " (" +
                          std::to_string(size) + " bytes) lies outside the sections' file data");
}

std::vector<TResView> TPeImage::Resources() const {
    const TDirectory dir = Directory(KResourceDirectory);
    if (dir.rva == 0) return {};
    // The tables lie from the directory's start to the end of its section's file data.
    const uint64_t start = FileOffset(dir.rva, 0, "resource directory");
    uint64_t end = start;
    for (const TSection& s : FSections)
        if (s.rawSize && start >= s.rawOffset && start < s.RawEnd()) end = s.RawEnd();
    TLeReader tree(FData + start, static_cast<size_t>(end - start), "PE resource directory", start);
    return TResourceWalk(*this, std::move(tree)).Run();
}

}  // namespace qv
