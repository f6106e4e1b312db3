/*
 * Walks the list once, lower-casing each ASCII name byte by byte. Because emplace leaves an
 * existing key alone, a name repeated in different case keeps the first line's value.
 */
#include "format/AsciiValueIndex.h"

#include <algorithm>
#include <cctype>

#include "platform/text/CaseFold.h"
#include "platform/text/TAnsiStringList.h"

namespace qv {

std::unordered_map<std::string, std::string> AsciiValueIndex(const TAnsiStringList& list) {
    std::unordered_map<std::string, std::string> index;
    for (int i = 0; i < list.Count(); ++i) {
        std::string name = list.Names(i);
        // An empty name is never a key.
        if (name.empty() || !IsAscii(name)) continue;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        index.emplace(std::move(name), list.ValueFromIndex(i));
    }
    return index;
}

}  // namespace qv
