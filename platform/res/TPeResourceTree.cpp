/*
 * Lays out a resource section from a flat list of resources. The constructor groups the resources
 * by type, name and language into nested maps ordered by Less, keeps that order in FTypes, and
 * adds up the sizes of the tables, the names and the data. Directory then writes the tables
 * breadth first, one 16-byte data entry per leaf, and the names, padded to FDataAt.
 * ForEachResource walks FTypes in the same order, so the i-th data entry describes the i-th
 * resource written after the directory.
 */
#include "platform/res/TPeResourceTree.h"

#include <algorithm>
#include <map>

#include "platform/io/TLeWriter.h"
#include "platform/res/EResFormatError.h"

namespace qv {
namespace {

// Set in an entry's first word when it holds a name offset, and in its second word when that word
// points to a subdirectory rather than a data entry.
constexpr uint32_t KHighBit = 0x80000000u;
constexpr size_t KDataAlignment = TPeResourceTree::DataAlignment();
constexpr uint64_t KMaxSize = 0x7FFFFFFF;

// Table writes the counts as 16-bit values, so this check has to come before any cast.
void CheckCount(size_t count) {
    if (count > 0xFFFF) throw EResFormatError("PE resources: more than 65535 entries in one directory table");
}

// Rounds up to the next multiple of 8; for example, 13 becomes 16.
uint64_t Aligned(uint64_t size) { return size + TLeWriter::PaddingTo(size, KDataAlignment); }

// A 2-byte length followed by 2 bytes per UTF-16 unit, with no terminator, which is what Name
// writes; "ABC" takes 8 bytes and a number takes none.
uint32_t NameSize(const ResId& id) { return id.IsNumber() ? 0 : uint32_t(2 + 2 * id.AsName().size()); }

// Writes the tables, data entries and names in one pass; names go to their own buffer, which
// follows the data entries.
class TTreeWriter {
public:
    // stringsAt is the section offset where the names buffer will land, so each name's offset is
    // known before that buffer is written.
    TTreeWriter(Bytes& out, uint32_t stringsAt) : FWriter(out), FStringsAt(stringsAt) {}

    // 12 zero bytes plus two counts make the 16-byte header that TableSize counts.
    void Table(size_t named, size_t numbered) {
        FWriter.PutZeros(12);  // characteristics, time stamp, version
        FWriter.PutU16(static_cast<uint16_t>(named));
        FWriter.PutU16(static_cast<uint16_t>(numbered));
    }
    void Entry(const ResId& id, uint32_t target) {
        FWriter.PutU32(id.IsNumber() ? id.AsNumber() : (KHighBit | Name(id.AsName())));
        FWriter.PutU32(target);
    }
    // Call this only after the last Entry, once FStrings holds every name.
    void Strings() { FWriter.PutBytes(FStrings); }

private:
    // Each call appends, so a name that occurs under several parents is stored once for each
    // occurrence; the constructor counts names the same way.
    uint32_t Name(const std::u16string& name) {
        const uint32_t at = FStringsAt + uint32_t(FStrings.size());
        TLeWriter strings(FStrings);
        strings.PutU16(static_cast<uint16_t>(name.size()));
        for (char16_t c : name) strings.PutU16(c);
        return at;
    }

    TLeWriter FWriter;
    Bytes FStrings;
    uint32_t FStringsAt;
};

template <typename T>
size_t CountNamed(const std::vector<T>& items) {
    // Less puts named ids first, so the first CountNamed entries of a sorted list are the named
    // ones.
    return size_t(std::count_if(items.begin(), items.end(), [](const T& i) { return !i.id.IsNumber(); }));
}

}  // namespace

bool TPeResourceTree::Less(const ResId& a, const ResId& b) {
    // Any name sorts before any number.
    if (a.IsNumber() != b.IsNumber()) return !a.IsNumber();
    // Names are compared by their UTF-16 units as stored; numbers are compared in ascending order.
    return a.IsNumber() ? a.AsNumber() < b.AsNumber() : a.AsName() < b.AsName();
}

// For example, a table with 3 entries takes 16 + 24 = 40 bytes.
uint32_t TPeResourceTree::TableSize(size_t entries) { return uint32_t(16 + 8 * entries); }

TPeResourceTree::TPeResourceTree(const std::vector<TResView>& resources) {
    struct TLess {
        bool operator()(const ResId& a, const ResId& b) const { return Less(a, b); }
    };
    std::map<ResId, std::map<ResId, std::map<uint16_t, const TResView*>, TLess>, TLess> tree;
    // If a type, name and language repeat, the later resource replaces the earlier one.
    for (const TResView& r : resources) tree[r.type][r.name][r.language] = &r;
    uint64_t tables = TableSize(tree.size()), strings = 0, data = 0;
    CheckCount(tree.size());
    for (const auto& type : tree) {
        CheckCount(type.second.size());
        tables += TableSize(type.second.size());
        strings += NameSize(type.first);
        TType t{type.first, {}};
        for (const auto& name : type.second) {
            CheckCount(name.second.size());
            tables += TableSize(name.second.size());
            strings += NameSize(name.first);
            TName n{name.first, {}};
            for (const auto& language : name.second) {
                n.languages.push_back({language.first, language.second});
                data += Aligned(language.second->size);
                ++FLeaves;
            }
            t.names.push_back(std::move(n));
        }
        FTypes.push_back(std::move(t));
    }
    // Tables, then 16 bytes per leaf, then names, rounded up to 8; for example, 104 + 32 + 10 =
    // 146 becomes 152.
    const uint64_t dataAt = Aligned(tables + 16 * uint64_t(FLeaves) + strings);
    // The sums are 64-bit so they can't wrap before this check, which comes before the 32-bit
    // narrowing below.
    if (dataAt + data > KMaxSize) throw EResFormatError("PE resources: more than 2 GB of resources");
    FTablesSize = uint32_t(tables);
    FStringsSize = uint32_t(strings);
    FDataAt = uint32_t(dataAt);
    FSize = uint32_t(dataAt + data);
}

Bytes TPeResourceTree::Directory(uint32_t rva) const {
    Bytes out;
    out.reserve(FDataAt);
    const uint32_t entriesAt = FTablesSize;
    // The names start after the tables and all the data entries.
    TTreeWriter tables(out, entriesAt + 16 * FLeaves);
    // Breadth first: the root, every type's table, then every name's table.
    uint32_t next = TableSize(FTypes.size());
    tables.Table(CountNamed(FTypes), FTypes.size() - CountNamed(FTypes));
    for (const TType& t : FTypes) {
        tables.Entry(t.id, KHighBit | next);
        next += TableSize(t.names.size());
    }
    for (const TType& t : FTypes) {
        tables.Table(CountNamed(t.names), t.names.size() - CountNamed(t.names));
        for (const TName& n : t.names) {
            tables.Entry(n.id, KHighBit | next);
            next += TableSize(n.languages.size());
        }
    }
    // A leaf entry has no high bit and points to its data entry; leaf counts in the same order
    // that ForEachResource visits resources.
    uint32_t leaf = 0;
    for (const TType& t : FTypes)
        for (const TName& n : t.names) {
            tables.Table(0, n.languages.size());
            for (const TLanguage& l : n.languages) tables.Entry(ResId::Number(l.id), entriesAt + 16 * leaf++);
        }
    TLeWriter writer(out);
    uint64_t dataAt = FDataAt;
    ForEachResource([&](const TResView& r) {
        // The entry holds the address in memory, the section's rva plus the data's offset in the
        // section.
        writer.PutU32(uint32_t(rva + dataAt));
        writer.PutU32(uint32_t(r.size));
        writer.PutZeros(8);  // code page, reserved
        dataAt += Aligned(r.size);
    });
    tables.Strings();
    // Because FDataAt is the directory's size rounded up to 8, this padding ends the buffer
    // exactly at FDataAt.
    writer.AlignTo(KDataAlignment);
    return out;
}

}  // namespace qv
