/*
 * The constructor splits each line at its first '=' and keys its name to the line's index.
 * Foldable names go to FFolded and all other names go to FRaw. A lookup folds its key the same way
 * and searches the matching map. Values then reads the value from the list at the found index.
 * Every lookup answers from a map, so the list is never scanned again.
 */
#include "format/TNameIndex.h"

#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/TAnsiStringList.h"

namespace qv {

TNameIndex::TNameIndex(const TAnsiStringList& list) : FList(list) {
    std::u16string key;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string_view line = list.Lines()[static_cast<size_t>(i)];
        const size_t equals = line.find('=');
        // A line without '=' has no name and can never be found.
        if (equals == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, equals);
        // emplace keeps the earlier line: the first match wins.
        if (FoldedKey(name, key))
            FFolded.emplace(key, i);
        else
            FRaw.emplace(std::string(name), i);
    }
}

bool TNameIndex::FoldedKey(std::string_view name, std::u16string& key) {
    key.clear();
    if (IsAscii(name)) {
        // ASCII bytes are folded one by one, with no code-page conversion.
        for (char c : name) key.push_back(FoldCase(static_cast<char16_t>(c)));
        return true;
    }
    key = AnsiToUnicode(name);
    // U+FFFD in the converted text marks bytes the conversion could not map. Such a name, or one
    // that really contains U+FFFD, is matched only byte for byte through FRaw.
    if (key.find(u'\uFFFD') != std::u16string::npos) return false;
    for (char16_t& c : key) c = FoldCase(c);
    return true;
}

int TNameIndex::IndexOfName(std::string_view name) const {
    std::u16string key;
    if (!FoldedKey(name, key)) {
        const auto found = FRaw.find(std::string(name));
        // -1 for no match; Values turns it into an empty string.
        return found == FRaw.end() ? -1 : found->second;
    }
    const auto found = FFolded.find(key);
    return found == FFolded.end() ? -1 : found->second;
}

std::string TNameIndex::Values(std::string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? std::string() : FList.ValueFromIndex(index);
}

}  // namespace qv
