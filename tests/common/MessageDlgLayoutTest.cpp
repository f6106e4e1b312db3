// The message dialog's sizing rules as both window systems use them: button rows, the text's
// width and height, other pixel densities and a screen too small for the window.
#include <gtest/gtest.h>

#include "common/TMessageDlgLayout.h"

namespace qv {
namespace {

// Collects the left edges of the shown buttons. ButtonLeft marks each absent button with a
// negative value, so only the buttons of set bits remain, in row order.
std::vector<int> VisibleLefts(const TMessageDlgArrangement& a) {
    std::vector<int> lefts;
    for (int left : a.ButtonLeft)
        if (left >= 0) lefts.push_back(left);
    return lefts;
}

struct TButtonCase {
    TMessageButtons Buttons;
    std::vector<int> Lefts;
    int DefaultButton;
    int ClientWidth;
    int PanelWidth;
};

TEST(MessageDlgLayout, ButtonSetsAreCentredWithTheFirstAsDefault) {
    // Buttons sit 112 pixels apart. DefaultButton is the kMessageDlgButtons index of the first
    // present button: mbOK alone gives 2, Cancel with Ignore gives 3, and bits with no button give
    // -1.
    const TButtonCase cases[] = {
        {mbOK, {0}, 2, 200, 103},
        {mbYes | mbNo | mbCancel, {0, 112, 224}, 0, 344, 328},
        {mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll, {0, 112, 224, 336, 448}, 0, 568, 552},
        {mbCancel | mbIgnore, {0, 112}, 3, 232, 215},
        {TMessageButtons::FromBits(0xFC00), {}, -1, 200, 0},  // bits without buttons
        {TMessageButtons::FromBits(0xFFFF), {0, 112, 224, 336, 448, 560, 672, 784, 896, 1008}, 0, 1128, 1112},
    };
    const TMessageDlgLayout layout;
    for (const TButtonCase& c : cases) {
        SCOPED_TRACE(c.Buttons.Bits());
        const TMessageDlgArrangement a = layout.Arrange(c.Buttons.Bits(), {});
        EXPECT_EQ(VisibleLefts(a), c.Lefts);
        EXPECT_EQ(a.DefaultButton, c.DefaultButton);
        EXPECT_EQ(a.ClientWidth, c.ClientWidth);
        // With no text, the height stays at its minimum of 123 whatever the buttons are.
        EXPECT_EQ(a.ClientHeight, 123);
        EXPECT_EQ(a.PanelWidth, c.PanelWidth);
        // A row of n buttons is n*112 - 8 wide, leaving out the last gap, and is centred. For
        // example, three buttons in 344 give a left edge of (344 - 328) / 2 = 8.
        EXPECT_EQ(a.PanelLeft, (c.ClientWidth - (int(c.Lefts.size()) * 112 - 8)) / 2);
        EXPECT_EQ(a.PanelTop, 123 - 11 - 29);
    }
}

struct TTextCase {
    const char* Name;
    TMessageTextMeasure Text;
    int ClientWidth;
    int ClientHeight;
};

TEST(MessageDlgLayout, TextDecidesWidthAndHeightBeyondTheButtons) {
    // The three text fields are the whole message width, the widest line and the total height.
    // Below 700 the widest line adds 109 of margins, so 400 gives 509. From 700 the full label
    // gives 809. Height is 62 plus the text height but at least 123, so 84 gives 146 while 42
    // stays at 123. Two buttons keep the width at least 232.
    const TTextCase cases[] = {
        {"one line of 300 pixels", {300, 300, 14}, 409, 123},
        {"widest line decides below 700", {650, 400, 3 * 14}, 509, 123},
        {"whole message of 700 takes the full width", {700, 120, 6 * 14}, 809, 62 + 6 * 14},
        {"one line wider than the label", {1500, 1500, 14}, 809, 123},
        {"many lines", {699, 80, 40 * 14}, 232, 62 + 40 * 14},
        {"empty", {0, 0, 0}, 232, 123},
    };
    const TMessageDlgLayout layout;
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TMessageDlgArrangement a = layout.Arrange((mbYes | mbNo).Bits(), c.Text);
        EXPECT_EQ(a.ClientWidth, c.ClientWidth);
        EXPECT_EQ(a.ClientHeight, c.ClientHeight);
        EXPECT_EQ(a.PanelTop, c.ClientHeight - 40) << "the row keeps 11 pixels below it";
    }
}

TEST(MessageDlgLayout, EverySizeScalesWithThePixelDensity) {
    // At 144 every size is 1.5 times its value at the default density, with fractions dropped: the
    // 700 label becomes 1050, and the row's 11 and 29 become 16 and 43.
    const TMessageDlgLayout layout(144);
    EXPECT_EQ(layout.ClientWidth(), 828);
    EXPECT_EQ(layout.LabelLeft(), 139);
    EXPECT_EQ(layout.LabelWidth(), 1050);
    EXPECT_EQ(layout.FontHeight(), 18);
    EXPECT_EQ(layout.ButtonWidth(2), 154);
    const TMessageDlgArrangement a = layout.Arrange((mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll).Bits(), {1100, 90, 21});
    EXPECT_EQ(VisibleLefts(a), (std::vector<int>{0, 168, 336, 504, 672}));
    EXPECT_EQ(a.ClientWidth, 139 + 1050 + 24);
    EXPECT_EQ(a.ClientHeight, 28 + 84 + 72);
    EXPECT_EQ(a.PanelTop, a.ClientHeight - 16 - 43);
}

TEST(MessageDlgLayout, ScreenTooSmallKeepsTheButtonsInside) {
    const TMessageDlgLayout layout;
    TMessageDlgArrangement a = layout.Arrange((mbYes | mbNo).Bits(), {2000, 650, 200 * 14});
    // FitClient clamps the client to the given screen. It then puts the row 40 above the new
    // bottom and recentres it: (640 - 216) / 2 = 212.
    layout.FitClient(a, 640, 480);
    EXPECT_EQ(a.ClientWidth, 640);
    EXPECT_EQ(a.ClientHeight, 480);
    EXPECT_EQ(a.PanelTop, 480 - 40);
    EXPECT_EQ(a.PanelLeft, (640 - 216) / 2);
}

TEST(MessageDlgLayout, EveryButtonHasTheRowOfItsBit) {
    const TMessageButton buttons[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll};
    const TMessageResult results[] = {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll};
    // Both arrays list the buttons in the row order of kMessageDlgButtons, so index i must map to
    // the bit and the result at i.
    for (int i = 0; i < kMessageDlgButtonCount; ++i) {
        EXPECT_EQ(MessageDlgButtonIndex(buttons[i]), i);
        EXPECT_EQ(kMessageDlgButtons[i].Result, results[i]);
    }
}

TEST(MessageDlgLayout, MessageLinesSplitAtEveryKindOfBreak) {
    using Lines = std::vector<std::u16string>;
    EXPECT_EQ(MessageLines(std::u16string()), Lines{});
    EXPECT_EQ(MessageLines(std::u16string(u"one")), Lines{u"one"});
    // Each of \n, \r and \r\n ends one line. A break at the very end adds no empty last line, but
    // two breaks in a row give one empty line.
    EXPECT_EQ(MessageLines(std::u16string(u"1\n2\r3\r\n4\n\n6\n")), (Lines{u"1", u"2", u"3", u"4", u"", u"6"}));
    EXPECT_EQ(MessageLines(std::u16string(u"\r\n")), Lines{u""});
    EXPECT_EQ(MessageLines(std::u16string(u"上書き\r\n確認")), (Lines{u"上書き", u"確認"}));
}

}  // namespace
}  // namespace qv
