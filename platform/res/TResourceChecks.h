#pragma once
// The checks of one module's records against its check index: each record listed there is
// checked the first time it is read, and only then, so a start-up that reads a few records pays
// for those few. A module without an index (made before indexes were written) reads as it
// always did; a damaged index is reported by Verify and leaves the records unchecked.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/res/TResIndex.h"
#include "platform/res/TResView.h"
#include "platform/res/TResourceCheckIndex.h"

namespace qv {

class TResourceChecks {
public:
    // Reads the index found among the records (the first call only; later calls return at once).
    // findIndex() gives the index's record, null when the module has none; recordCount counts the
    // positions of index.
    template <class FindIndex>
    void Load(const TResIndex& index, FindIndex findIndex, size_t recordCount) const {
        std::call_once(FLoaded, [&] { Read(index, findIndex(), recordCount); });
    }
    // Throws EResDamaged naming the record when its bytes are not those the index lists.
    void Check(size_t position, const TResView& view) const;
    // Every listed record that is damaged or missing, and a damaged index, one part a line, each
    // "PART: what is wrong". check(position) reads the record at position through the checked path.
    template <class CheckRecord>
    std::vector<std::string> Verify(CheckRecord check) const;

    // For benchmarks only: reads go unchecked while false.
    static void SetEnabled(bool enabled);

private:
    struct TExpected {
        bool listed = false;
        uint32_t size = 0;
        uint32_t crc = 0;
        std::string part;
    };
    enum : uint8_t { kUnchecked = 0, kGood = 1, kDamaged = 2 };

    void Read(const TResIndex& index, const TResView* indexView, size_t recordCount) const;
    [[noreturn]] void ThrowDamaged(const TExpected& expected) const;

    mutable std::once_flag FLoaded;
    mutable std::vector<TExpected> FExpected;
    mutable std::unique_ptr<std::atomic<uint8_t>[]> FState;
    mutable std::vector<std::string> FIndexProblems;  // a damaged index, listed records missing
};

template <class CheckRecord>
std::vector<std::string> TResourceChecks::Verify(CheckRecord check) const {
    std::vector<std::string> damaged = FIndexProblems;
    for (size_t position = 0; position < FExpected.size(); ++position) {
        if (!FExpected[position].listed) continue;
        try {
            check(position);
        } catch (const std::exception& e) {
            damaged.push_back(e.what());
        }
    }
    return damaged;
}

}  // namespace qv
