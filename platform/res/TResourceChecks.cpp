/*
 * Holds per-record expectations from the check index and an atomic state per position, so each
 * record's CRC is computed once and only when first read. Read runs once through Load's call_once;
 * Check and Verify rely on its arrays. Reads skip checking while the process-wide gEnabled flag is
 * false.
 */
#include "platform/res/TResourceChecks.h"

#include "platform/res/EResDamaged.h"

namespace qv {
namespace {

std::atomic<bool> gEnabled{true};

}  // namespace

void TResourceChecks::SetEnabled(bool enabled) { gEnabled = enabled; }

void TResourceChecks::Read(const TResIndex& index, const TResView* indexView, size_t recordCount) const {
    // The arrays are sized before any early return, so positions are valid even with no index or a
    // damaged one. Such positions stay unlisted and unchecked.
    FExpected.resize(recordCount);
    FState = std::make_unique<std::atomic<uint8_t>[]>(recordCount);
    if (!indexView) return;
    std::vector<TResourceCheck> checks;
    try {
        checks = TResourceCheckIndex::Decode(indexView->data, indexView->size);
    } catch (const EResDamaged& e) {
        FIndexProblems.push_back(e.what());
        return;
    }
    for (const TResourceCheck& c : checks) {
        const std::string part = TResourceCheckIndex::PartName(c.type, c.name);
        const size_t position = index.Find(c.type, c.name, c.language);
        // The second test keeps FExpected indexing in range when the index yields a position past
        // recordCount.
        if (position == TResIndex::KNone || position >= recordCount) {
            FIndexProblems.push_back(part + ": missing from the package");
            continue;
        }
        FExpected[position] = {true, c.size, c.crc, part};
    }
}

void TResourceChecks::Check(size_t position, const TResView& view) const {
    // A position past FExpected, as before Load has run, goes unchecked.
    if (!gEnabled.load(std::memory_order_relaxed) || position >= FExpected.size()) return;
    const TExpected& expected = FExpected[position];
    if (!expected.listed) return;
    std::atomic<uint8_t>& state = FState[position];
    // Acquire pairs with the release store below; a cached kDamaged rethrows without recomputing
    // the CRC.
    const uint8_t known = state.load(std::memory_order_acquire);
    if (known == kGood) return;
    if (known == kDamaged) ThrowDamaged(expected);
    // Two threads may both compute it the first time: they reach the same answer.
    const bool good = view.size == expected.size && TResourceCheckIndex::Crc32(view.data, view.size) == expected.crc;
    state.store(good ? kGood : kDamaged, std::memory_order_release);
    if (!good) ThrowDamaged(expected);
}

void TResourceChecks::ThrowDamaged(const TExpected& expected) const {
    throw EResDamaged(expected.part, "damaged (its bytes do not match the checksum the package records for them)");
}

}  // namespace qv
