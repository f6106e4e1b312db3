#pragma once
// "iconcount" of the package information, the number of "iconname%d" lines that follow it. The
// compiler takes it strictly, since it sizes a build; the builder and the viewer take any whole
// number, as they take their other numbers, and read a negative one as no icons.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

constexpr const char* kIconCountName = "iconcount";
// "iconname%d": the file name of icon index in the package information.
std::string IconNameKey(int64_t index);

// The compiler's rule: plain decimal digits, at most nine of them.
std::optional<size_t> ParseIconCountStrict(std::string_view text);
// The builder's and the viewer's rule: a whole decimal 32-bit number with an optional sign,
// blanks around it allowed.
std::optional<int32_t> ParseIconCount(std::string_view text);

}  // namespace qv
