#include "runtime/Mnemonics.h"

namespace qv {
namespace {

const QChar kMark = QLatin1Char('&');

// "(&X)" at i, X being no mark itself.
bool BracketedMnemonicAt(const QString& text, int i) {
    return i + 3 < text.size() && text.at(i) == QLatin1Char('(') && text.at(i + 1) == kMark &&
           text.at(i + 2) != kMark && text.at(i + 3) == QLatin1Char(')');
}

}  // namespace

QString RemoveMnemonics(const QString& caption) {
    QString title;
    title.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (BracketedMnemonicAt(caption, i)) {
            while (!title.isEmpty() && title.back().isSpace()) title.chop(1);
            i += 3;
            continue;
        }
        // A mark shows the character after it as it is: "&&" is a plain "&".
        if (caption.at(i) == kMark) {
            if (++i < caption.size()) title += caption.at(i);
            continue;
        }
        title += caption.at(i);
    }
    return title;
}

}  // namespace qv
