#pragma once
// Lays out the contents of a resource section: the directory tables (type, name, language), the
// data entries, the names, then the data, each resource aligned to 8 bytes. At every level the
// entries come in the order the system's binary search needs: named entries first, sorted by
// the UTF-16 code units of their upper-case names, then numbered entries in ascending order.
#include <cstdint>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/res/TResView.h"

namespace qv {

class TPeResourceTree {
public:
    // The resources must have distinct keys. Throws EResFormatError for what a section cannot
    // hold (more than 65,535 entries in one table, more than 2 GB).
    explicit TPeResourceTree(const std::vector<TResView>& resources);

    // The section's size in bytes (before file alignment).
    uint32_t Size() const { return FSize; }
    // The section's first bytes, for a section loaded at rva: the tables, the data entries and
    // the names, padded to where the data starts.
    Bytes Directory(uint32_t rva) const;
    // Each resource in the order its data follows the directory, each padded to
    // DataAlignment() bytes.
    template <typename F>
    void ForEachResource(F visit) const {
        for (const TType& t : FTypes)
            for (const TName& n : t.names)
                for (const TLanguage& l : n.languages) visit(*l.resource);
    }
    static constexpr size_t DataAlignment() { return 8; }

private:
    struct TLanguage {
        uint16_t id;
        const TResView* resource;
    };
    struct TName {
        ResId id;
        std::vector<TLanguage> languages;
    };
    struct TType {
        ResId id;
        std::vector<TName> names;
    };

    static bool Less(const ResId& a, const ResId& b);
    static uint32_t TableSize(size_t entries);

    std::vector<TType> FTypes;
    uint32_t FTablesSize = 0;
    uint32_t FLeaves = 0;
    uint32_t FStringsSize = 0;
    uint32_t FDataAt = 0;
    uint32_t FSize = 0;
};

}  // namespace qv
