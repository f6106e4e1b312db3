#pragma once
// The language texts' one placeholder: the format with its first "%s" replaced by the argument
// ("%%" stands for "%"; any other "%" sequence stays as it is).
#include <string>
#include <string_view>

namespace qv {

std::u16string FormatW(std::u16string_view format, std::u16string_view argument);

}  // namespace qv
