/*
 * Rebuilds a program with a fresh resource section. The constructor fills FResources with the
 * program's own resources, which are views into the program bytes; Add and Remove change that set,
 * and FOwned holds the bytes of each Add. Finish builds a TPeResourceTree, has Plan work out where
 * the section goes and do every check, patches a copy of the headers, lists the output as pieces,
 * computes the checksum over them, and only then writes to the sink.
 */
#include "platform/res/TPeResourceWriter.h"

#include <algorithm>

#include "platform/io/TLeWriter.h"
#include "platform/res/EResFormatError.h"
#include "platform/res/TPeChecksum.h"
#include "platform/res/TPeResourceTree.h"

namespace qv {
namespace {

// The section flag that decides whether a section's raw size counts toward SizeOfInitializedData.
constexpr uint32_t KInitializedData = 0x40;
constexpr uint32_t KResourceSectionFlags = 0x40000040;  // initialized data, readable
constexpr char KResourceSectionName[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};

uint64_t AlignUp(uint64_t value, uint32_t alignment) { return value + TLeWriter::PaddingTo(value, alignment); }

// Uses the larger of the two sizes, so a section whose raw size exceeds its virtual size still
// counts in full.
uint64_t VirtualEnd(const TPeImage::TSection& s) {
    return uint64_t(s.virtualAddress) + std::max(s.virtualSize, s.rawSize);
}

[[noreturn]] void Fail(const std::string& what) { throw EResFormatError("PE file: " + what); }

// Points to bytes it does not own; every buffer behind a piece must stay alive until Finish has
// written it.
struct TPiece {
    const uint8_t* data;
    size_t size;
};

}  // namespace

// Where the new section goes and what of the program stays around it.
struct TPeResourceWriter::TLayout {
    size_t sectionIndex = 0;  // its header's place in the section table
    bool added = false;       // a new section header rather than the last one replaced
    uint32_t rva = 0;
    uint32_t rawOffset = 0;
    uint32_t virtualSize = 0;
    uint32_t rawSize = 0;
    uint32_t characteristics = KResourceSectionFlags;
    uint64_t keptEnd = 0;  // the program's bytes before the section
    uint64_t appendedStart = 0;  // data appended after the sections, kept behind the new one
    uint64_t appendedEnd = 0;
    // Rounded up to the section alignment.
    uint32_t sizeOfImage = 0;
    // Capped at UINT32_MAX.
    uint32_t sizeOfInitializedData = 0;
};

TPeResourceWriter::TPeResourceWriter(TByteSink& sink, const uint8_t* program, size_t size)
    : FSink(sink), FImage(program, size) {
    // The new section is laid out from FResources alone, so the program's existing resources are
    // seeded here.
    for (const TResView& r : FImage.Resources()) FResources.Slot(r.type, r.name, r.language) = r;
}

void TPeResourceWriter::Add(const ResId& type, const ResId& name, uint16_t language, const uint8_t* data,
                            size_t size) {
    // A size of zero gives an empty buffer, so data is never read in that case.
    Add(type, name, language, size ? Bytes(data, data + size) : Bytes());
}

void TPeResourceWriter::Add(const ResId& type, const ResId& name, uint16_t language, Bytes&& data) {
    // The limit is checked before anything is stored, so a failure leaves FResources unchanged.
    if (data.size() > 0x7FFFFFFF) Fail("a resource larger than 2 GB");
    // Each buffer sits behind a unique_ptr, so its data() stays put while FOwned grows. A replaced
    // resource's old buffer stays in FOwned.
    FOwned.push_back(std::make_unique<Bytes>(std::move(data)));
    // An existing key keeps its place in the order and only its data changes.
    TResView& r = FResources.Slot(type, name, language);
    r.data = FOwned.back()->data();
    r.size = FOwned.back()->size();
}

void TPeResourceWriter::Remove(const ResId& type, const ResId& name, uint16_t language) {
    // Nothing happens if the key is absent; otherwise the last resource moves into the freed
    // place.
    FResources.Erase(type, name, language);
}

// Makes every check that can fail, so that Finish throws before anything reaches the sink.
TPeResourceWriter::TLayout TPeResourceWriter::Plan(uint32_t treeSize) const {
    const std::vector<TPeImage::TSection>& sections = FImage.Sections();
    if (sections.empty()) Fail("no sections");
    if (FImage.DirectoryCount() <= TPeImage::KResourceDirectory) Fail("no resource directory in the headers");
    const uint64_t end = FImage.EndOfSections();
    const TPeImage::TSection& last = sections.back();
    // The other* values leave out the last section; raw ends start at the headers, which always
    // come first in the file.
    uint64_t virtualEnd = 0, otherVirtualEnd = 0, otherRawEnd = FImage.SizeOfHeaders();
    for (size_t i = 0; i < sections.size(); ++i) {
        virtualEnd = std::max(virtualEnd, VirtualEnd(sections[i]));
        if (i + 1 == sections.size()) continue;
        otherVirtualEnd = std::max(otherVirtualEnd, VirtualEnd(sections[i]));
        // A section with no raw data takes up no bytes in the file.
        if (sections[i].rawSize) otherRawEnd = std::max(otherRawEnd, sections[i].RawEnd());
    }
    const TPeImage::TDirectory dir = FImage.Directory(TPeImage::KResourceDirectory);
    // The old section is rebuilt in place only when it holds the resource directory and comes
    // after every other section, in memory and in the file.
    const bool replace = last.name == ".rsrc" && last.virtualAddress != 0 && dir.rva >= last.virtualAddress &&
                         dir.rva < VirtualEnd(last) &&
                         otherVirtualEnd <= last.virtualAddress && (last.rawSize == 0 || last.rawOffset >= otherRawEnd);
    TLayout l;
    l.added = !replace;
    l.sectionIndex = replace ? sections.size() - 1 : sections.size();
    if (replace) {
        l.rva = last.virtualAddress;
        // The old section's raw bytes are dropped. If it had none, the program is kept up to the
        // end of the sections.
        l.keptEnd = last.rawSize ? last.rawOffset : end;
        l.characteristics = last.characteristics;
    } else {
        // Never at address 0, which means "no resources" in the directory.
        const uint64_t after = std::max<uint64_t>({virtualEnd, FImage.SizeOfHeaders(), 1});
        // For example, a virtual end of 0x5123 with an alignment of 0x1000 gives 0x6000. The cap
        // lets the check below catch an address that does not fit in 32 bits.
        l.rva = static_cast<uint32_t>(std::min<uint64_t>(AlignUp(after, FImage.SectionAlignment()), UINT32_MAX));
        l.keptEnd = end;
    }
    // The end of the section table once the header at sectionIndex is in place; an added header
    // makes the table one entry longer.
    const uint64_t tableEnd = FImage.SectionTableOffset() + (l.sectionIndex + 1) * TPeImage::KSectionHeaderSize;
    if (tableEnd > FImage.SizeOfHeaders() || tableEnd > l.keptEnd) Fail("no room for another section header");
    uint64_t firstRaw = end;
    for (const TPeImage::TSection& s : sections)
        if (s.rawSize) firstRaw = std::min<uint64_t>(firstRaw, s.rawOffset);
    // The table may not run into the raw data of any section either.
    if (tableEnd > firstRaw) Fail("no room for another section header");
    // For example, a kept end of 0x2A10 with a file alignment of 0x200 gives 0x2C00.
    const uint64_t rawOffset = AlignUp(l.keptEnd, FImage.FileAlignment());
    const uint64_t rawSize = AlignUp(treeSize, FImage.FileAlignment());
    const uint64_t imageEnd = AlignUp(uint64_t(l.rva) + treeSize, FImage.SectionAlignment());
    if (imageEnd > UINT32_MAX || rawOffset + rawSize > UINT32_MAX) Fail("resources do not fit in the image");
    l.rawOffset = uint32_t(rawOffset);
    l.virtualSize = treeSize;
    l.rawSize = uint32_t(rawSize);
    l.sizeOfImage = uint32_t(imageEnd);
    uint64_t initialized = FImage.SizeOfInitializedData();
    // The replaced section's raw size is taken off only if it counted; min keeps the sum from
    // going below zero.
    if (replace && (last.characteristics & KInitializedData)) initialized -= std::min<uint64_t>(initialized, last.rawSize);
    if (l.characteristics & KInitializedData) initialized += rawSize;
    l.sizeOfInitializedData = uint32_t(std::min<uint64_t>(initialized, UINT32_MAX));
    l.appendedStart = end;
    l.appendedEnd = FImage.Size();
    // A signature covers the old file only; when it ends the file, its bytes go with it.
    const TPeImage::TDirectory cert = FImage.Directory(TPeImage::KCertificateDirectory);
    // Otherwise the certificate bytes stay among the appended data, though Headers still clears
    // its directory entry.
    if (cert.size && cert.rva >= end && uint64_t(cert.rva) + cert.size == FImage.Size()) l.appendedEnd = cert.rva;
    return l;
}

Bytes TPeResourceWriter::Headers(const TLayout& l) const {
    Bytes head(FImage.Data(), FImage.Data() + FImage.SizeOfHeaders());
    // Works on a copy of the headers; the program itself is never changed.
    uint8_t* section = head.data() + FImage.SectionTableOffset() + l.sectionIndex * TPeImage::KSectionHeaderSize;
    std::fill(section, section + TPeImage::KSectionHeaderSize, 0);
    std::copy(KResourceSectionName, KResourceSectionName + 8, section);
    // The standard PE section header fields: VirtualSize, VirtualAddress, SizeOfRawData,
    // PointerToRawData and Characteristics.
    TLeWriter::StoreU32(section + 8, l.virtualSize);
    TLeWriter::StoreU32(section + 12, l.rva);
    TLeWriter::StoreU32(section + 16, l.rawSize);
    TLeWriter::StoreU32(section + 20, l.rawOffset);
    TLeWriter::StoreU32(section + 36, l.characteristics);
    // NumberOfSections changes only when a header is added.
    if (l.added)
        TLeWriter::StoreU16(head.data() + FImage.NumberOfSectionsOffset(), uint16_t(FImage.Sections().size() + 1));
    uint8_t* resources = head.data() + FImage.DirectoryOffset(TPeImage::KResourceDirectory);
    TLeWriter::StoreU32(resources, l.rva);
    TLeWriter::StoreU32(resources + 4, l.virtualSize);
    // Clears the certificate entry only when the directory list has one.
    if (FImage.DirectoryCount() > TPeImage::KCertificateDirectory)
        std::fill_n(head.data() + FImage.DirectoryOffset(TPeImage::KCertificateDirectory), 8, 0);
    TLeWriter::StoreU32(head.data() + FImage.SizeOfImageOffset(), l.sizeOfImage);
    TLeWriter::StoreU32(head.data() + FImage.SizeOfInitializedDataOffset(), l.sizeOfInitializedData);
    // Debugging symbols appended after the sections move with the rest of the appended data.
    const uint32_t symbols = FImage.PointerToSymbolTable();
    if (symbols >= l.appendedStart && symbols < l.appendedEnd) {
        // The appended data now starts right after the new section. For example, a table 0x40
        // bytes into it, with the section ending at 0x5000, moves to 0x5040.
        const uint64_t moved = symbols - l.appendedStart + l.rawOffset + l.rawSize;
        TLeWriter::StoreU32(head.data() + FImage.PointerToSymbolTableOffset(), uint32_t(std::min<uint64_t>(moved, UINT32_MAX)));
    }
    // Zero while the checksum is computed; Finish stores the result here afterward.
    TLeWriter::StoreU32(head.data() + FImage.CheckSumOffset(), 0);
    return head;
}

void TPeResourceWriter::Finish() {
    // The source of padding after each resource, never more than 7 bytes.
    static const uint8_t KZeros[TPeResourceTree::DataAlignment()] = {};
    const TPeResourceTree tree(FResources.Items());
    // Plan needs the tree's size, so the tree is built first.
    const TLayout l = Plan(tree.Size());
    Bytes head = Headers(l);
    // Zeros from the kept bytes up to the file-aligned start of the section.
    const Bytes gap(l.rawOffset - l.keptEnd, 0);
    const Bytes directory = tree.Directory(l.rva);
    // Pads the section's raw data up to the file alignment.
    const Bytes tail(l.rawSize - l.virtualSize, 0);
    const uint8_t* program = FImage.Data();
    // The file as pieces in order; the resources' data is written from where it lies.
    std::vector<TPiece> pieces = {
        {head.data(), head.size()},
        {program + head.size(), size_t(l.keptEnd - head.size())},
        {gap.data(), gap.size()},
        {directory.data(), directory.size()},
    };
    tree.ForEachResource([&pieces](const TResView& r) {
        pieces.push_back({r.data, r.size});
        pieces.push_back({KZeros, TLeWriter::PaddingTo(r.size, TPeResourceTree::DataAlignment())});
    });
    pieces.push_back({tail.data(), tail.size()});
    // Data appended after the old sections follows the new section, without any certificate that
    // ended the file.
    pieces.push_back({program + l.appendedStart, size_t(l.appendedEnd - l.appendedStart)});
    TPeChecksum checksum;
    // The checksum is computed while the checksum field in head is still zero.
    for (const TPiece& p : pieces) checksum.Add(p.data, p.size);
    // pieces[0] points into head, so the stored checksum is part of what gets written.
    TLeWriter::StoreU32(head.data() + FImage.CheckSumOffset(), checksum.Result());
    for (const TPiece& p : pieces)
        if (p.size) FSink.Put(p.data, p.size);
    FSink.Flush();
}

}  // namespace qv
