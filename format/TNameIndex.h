#pragma once
// The compiler's name=value lookup of the package information, indexed once: the first line whose
// name equals the key without regard to letter case, found without reading the list line by
// line. The package information names every icon by its own key, so a search per key would make
// a build quadratic in the number of icons. The builder's lookup is AsciiValueIndex.
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

class TAnsiStringList;

class TNameIndex {
public:
    // The list must stay alive and unchanged while the index is used.
    explicit TNameIndex(const TAnsiStringList& list);

    // The same answers as the list's own IndexOfName and Values.
    int IndexOfName(std::string_view name) const;
    std::string Values(std::string_view name) const;

private:
    // Names match as their folded text; names whose bytes are no text in the system code page
    // match only byte for byte.
    static bool FoldedKey(std::string_view name, std::u16string& key);

    const TAnsiStringList& FList;
    std::unordered_map<std::u16string, int> FFolded;
    std::unordered_map<std::string, int> FRaw;
};

}  // namespace qv
