#pragma once
// Resources kept in the order they were first added, one per type, name and language, found in
// constant time: what an update holds before it writes (owning entries or views).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/res/TResKey.h"

namespace qv {

template <typename T>  // a ResHeader with data: ResEntry or TResView
class TResSlots {
public:
    void Reserve(size_t resources) {
        FItems.reserve(resources);
        FIndex.reserve(resources);
    }

    // The resource of this key; a new one with only the key set when there is none yet.
    T& Slot(const ResId& type, const ResId& name, uint16_t language) {
        const auto inserted = FIndex.emplace(TResKey{type, name, language}, FItems.size());
        if (!inserted.second) return FItems[inserted.first->second];
        FItems.emplace_back();
        T& item = FItems.back();
        item.type = type;
        item.name = name;
        item.language = language;
        return item;
    }

    // Removes the resource of this key, if any; the last one takes its place in the order.
    void Erase(const ResId& type, const ResId& name, uint16_t language) {
        const auto found = FIndex.find(TResKey{type, name, language});
        if (found == FIndex.end()) return;
        const size_t at = found->second;
        FIndex.erase(found);
        if (at + 1 != FItems.size()) {
            FItems[at] = std::move(FItems.back());
            const T& moved = FItems[at];
            FIndex[TResKey{moved.type, moved.name, moved.language}] = at;
        }
        FItems.pop_back();
    }

    const std::vector<T>& Items() const { return FItems; }

private:
    std::vector<T> FItems;
    std::unordered_map<TResKey, size_t, TResKey::Hash> FIndex;
};

}  // namespace qv
