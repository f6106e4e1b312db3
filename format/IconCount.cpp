/*
 * The strict parser sizes a build from the count, and the lenient one accepts what TryStrToInt
 * accepts.
 */
#include "format/IconCount.h"

#include "platform/text/Numbers.h"

namespace qv {

std::string IconNameKey(int64_t index) { return "iconname" + std::to_string(index); }

std::optional<size_t> ParseIconCountStrict(std::string_view text) {
    // With nine digits at most, the value stays below 10^9, so n * 10 cannot overflow. A sign or a
    // blank is rejected: "+5" gives nothing.
    if (text.empty() || text.size() > 9) return std::nullopt;
    size_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    return n;
}

std::optional<int32_t> ParseIconCount(std::string_view text) {
    int32_t n = 0;
    if (!TryStrToInt(text, n)) return std::nullopt;
    return n;
}

}  // namespace qv
