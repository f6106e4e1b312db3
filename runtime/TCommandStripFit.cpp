/*
 * Pure sizing arithmetic for the strip: the copy button never narrows below its design width, and
 * the word before it moves left by as much as the button grows.
 */
#include "runtime/TCommandStripFit.h"

#include <algorithm>

namespace qv {

int TCommandStripFit::CopyButtonWidth(int widthForText) { return std::max(kCopyToWidth, widthForText); }

int TCommandStripFit::WordRightGap(int designGap, int buttonWidth) { return designGap + buttonWidth - kCopyToWidth; }

int TCommandStripFit::StripWidthNeeded(int hintLeft, int hintWidth, int wordWidth, int wordRightGap) {
    return hintLeft + hintWidth + kStripTextGap + wordWidth + wordRightGap;
}

int TCommandStripFit::WidenedWidth(int windowWidth, int stripWidth, int stripNeeded, int maxWidth) {
    // Example: window 600, strip 580, needed 640 gives 660; a maxWidth of 650 caps it at 650.
    int wanted = windowWidth + stripNeeded - stripWidth;
    if (maxWidth > 0) wanted = std::min(wanted, maxWidth);
    return std::max(windowWidth, wanted);
}

}  // namespace qv
