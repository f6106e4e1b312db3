#pragma once
// Captions carry mnemonic marks ("&Copy", "コピー(&C)"); a window title shows the text without
// them.
#include <QString>

namespace qv {

// The caption as a title shows it: a "(&X)" mark is dropped with the blanks before it, a lone "&"
// is removed and "&&" becomes "&".
QString RemoveMnemonics(const QString& caption);

}  // namespace qv
