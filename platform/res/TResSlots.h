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

    const std::vector<T>& Items() const { return FItems; }

private:
    std::vector<T> FItems;
    std::unordered_map<TResKey, size_t, TResKey::Hash> FIndex;
};

}  // namespace qv
