#pragma once
// Captions carry mnemonic marks ("&Copy", "コピー(&C)"); a window title shows the text without
// them. Both viewers use it, so it holds plain UTF-16.
#include <string>

namespace qv {

// The caption as a title shows it: a "(&X)" mark is dropped with the blanks before it, a lone "&"
// is removed and "&&" becomes "&".
std::u16string RemoveMnemonics(const std::u16string& caption);

}  // namespace qv
