#include "runtime/Mnemonics.h"

namespace qv {
namespace {

constexpr char16_t kMark = u'&';

// "(&X)" at i, X being no mark itself.
bool BracketedMnemonicAt(const std::u16string& text, size_t i) {
    return i + 3 < text.size() && text[i] == u'(' && text[i + 1] == kMark && text[i + 2] != kMark &&
           text[i + 3] == u')';
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u3000'; }

}  // namespace

std::u16string RemoveMnemonics(const std::u16string& caption) {
    std::u16string title;
    title.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (BracketedMnemonicAt(caption, i)) {
            while (!title.empty() && IsBlank(title.back())) title.pop_back();
            i += 3;
            continue;
        }
        // A mark shows the character after it as it is: "&&" is a plain "&".
        if (caption[i] == kMark) {
            if (++i < caption.size()) title += caption[i];
            continue;
        }
        title += caption[i];
    }
    return title;
}

}  // namespace qv
