#pragma once
// The room of the viewer's command strip, shared by the Qt and the Windows window (pure; lengths
// in design pixels): the copy button grows to the left for a longer caption and takes the word
// before it along, and the window grows (never shrinks) until the hint and that word stand side
// by side.
namespace qv {

class TCommandStripFit {
public:
    static constexpr int kCopyToWidth = 169;
    // The least room between the hint and the word before the copy button.
    static constexpr int kStripTextGap = 8;

    // The copy button's width for a caption that needs widthForText.
    static int CopyButtonWidth(int widthForText);
    // The distance the word keeps to the strip's right edge beside a button of that width.
    static int WordRightGap(int designGap, int buttonWidth);
    // The strip width at which the hint (from hintLeft) and the word fit side by side.
    static int StripWidthNeeded(int hintLeft, int hintWidth, int wordWidth, int wordRightGap);
    // The window's width for a strip of stripWidth that needs stripNeeded: grown by what it
    // lacks, at most maxWidth (none when maxWidth <= 0), never narrower than windowWidth.
    static int WidenedWidth(int windowWidth, int stripWidth, int stripNeeded, int maxWidth);
};

}  // namespace qv
