/*
 * Makes the label that shows a page's character set. Ansi gets the ANSI picture and tip, and any
 * other value gets the Unicode ones. The tool tip is kept through TKeptText, so it follows a
 * change of language.
 */
#include "builder/CharSetMarker.h"

#include <QIcon>
#include <QLabel>

#include "builder/TKeptText.h"

namespace qv {

QLabel* MakeCharSetMarker(QWidget* parent, TCharSet charSet) {
    const bool ansi = charSet == TCharSet::Ansi;
    auto* marker = new QLabel(parent);
    marker->setObjectName(QStringLiteral("imgCharSet"));
    marker->setPixmap(QIcon(ansi ? QStringLiteral(":/toolbar/charset_ansi_24.png")
                                 : QStringLiteral(":/toolbar/charset_unicode_24.png"))
                          .pixmap(24, 24));
    TKeptText(marker, TKeptText::ToolTip)
        .translate("CharSetMarker", ansi ? QT_TRANSLATE_NOOP("CharSetMarker", "このページの文字コードはANSIです")
                                         : QT_TRANSLATE_NOOP("CharSetMarker", "このページの文字コードはUNICODEです"));
    return marker;
}

}  // namespace qv
