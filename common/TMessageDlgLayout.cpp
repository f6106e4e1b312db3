/*
 * Computes the message dialog's geometry at one pixel density from the button set and the measured
 * text. Arrange places the visible buttons left to right in table order, sizes the client area to
 * the larger of the button row's and the text's needs, then calls PlaceButtonRow to centre the row
 * near the bottom. FitClient can then shrink the client area to the screen and re-centre the row.
 * Every length is a 96-DPI value passed through Scale.
 */
#include "common/TMessageDlgLayout.h"

#include <algorithm>
#include <climits>

namespace qv {

// Same rows, in the same order, as the design table; Arrange reads each row's index as its bit.
const TMessageDlgButton kMessageDlgButtons[kMessageDlgButtonCount] = {
    {"btnYes", "はい(&Y)", mrYes, 0, 104},
    {"btnNo", "いいえ(&N)", mrNo, 1, 104},
    {"btnOk", "OK", mrOk, 5, 103},
    {"btnCancel", "キャンセル", mrCancel, 2, 104},
    {"btnAbort", "中止(&A)", mrAbort, 6, 104},
    {"btnRetry", "再試行(&R)", mrRetry, 7, 104},
    {"btnIgnore", "無視(&I)", mrIgnore, 8, 103},
    {"btnAll", "すべて(&A)", mrAll, 9, 104},
    {"btnNoToAll", "すべていいえ(&O)", mrNoToAll, 3, 104},
    {"btnYesToAll", "すべてはい(&A)", mrYesToAll, 4, 104},
};

const char* const kMessagePictureResources[kMessagePictureKinds] = {"QVICON_EXCLAMATION", "QVICON_ERROR",
                                                                   "QVICON_INFORMATION", "QVICON_CONFIRMATION"};

namespace {

constexpr int kButtonGap = 8;
constexpr int kPanelBottomGap = 11;
constexpr int kTextMargin = 16;
constexpr int kBottomMargin = 48;
constexpr int kMinButtonsWidth = 200;

int ClampToInt(long long value) {
    // Long sums are brought into 0 .. INT_MAX/2 before they become a length, so a huge measurement
    // cannot wrap an int.
    return int(std::clamp<long long>(value, 0, INT_MAX / 2));
}

}  // namespace

// A zero or negative density falls back to 96, so Scale always divides by a positive reference.
TMessageDlgLayout::TMessageDlgLayout(int dpi) : FDpi(dpi > 0 ? dpi : 96) {}

int TMessageDlgLayout::Scale(int pixelsAt96) const {
    // The 64-bit product avoids overflow; the result truncates, so 29 at 144 DPI is 4176 / 96 =
    // 43.
    return int((long long)pixelsAt96 * FDpi / 96);
}

int TMessageDlgLayout::TextNeed(const TMessageTextMeasure& text) const {
    const int margin = Scale(kTextMargin);
    // A message at least as wide as the label wraps inside it, so the whole label width is needed;
    // at 96 DPI that is 93 + 700 + 16 = 809.
    if (text.WholeWidth >= LabelWidth()) return LabelLeft() + LabelWidth() + margin;
    return ClampToInt((long long)LabelLeft() + text.WidestLine + margin);
}

TMessageDlgArrangement TMessageDlgLayout::Arrange(uint16_t buttons, const TMessageTextMeasure& text, int defaultIndex) const {
    TMessageDlgArrangement out;
    // Every button steps by the width of Yes, as the form lays them out.
    const int step = ButtonWidth(0) + Scale(kButtonGap);
    int right = 0;
    for (int i = 0; i < kMessageDlgButtonCount; ++i) {
        out.ButtonLeft[i] = -1;
        if (!((buttons >> i) & 1)) continue;
        out.ButtonLeft[i] = out.VisibleButtons * step;
        right = out.ButtonLeft[i] + ButtonWidth(i);
        // defaultIndex counts visible buttons only, so 1 with Yes and Cancel shown picks Cancel;
        // an index past the last visible one leaves -1.
        if (out.VisibleButtons == defaultIndex) out.DefaultButton = i;
        ++out.VisibleButtons;
    }
    // For Yes and No this is max(2 * 112 + 8, 200) = 232 at 96 DPI.
    const int buttonsMin = std::max(out.VisibleButtons * step + Scale(kButtonGap), Scale(kMinButtonsWidth));
    out.ClientWidth = std::max(buttonsMin, TextNeed(text));
    const long long textBottom = (long long)LabelTop() + Scale(kBottomMargin) + text.LinesHeight;
    // The client area is at least as tall as the picture plus the bottom margin, 19 + 56 + 48 =
    // 123 at 96 DPI.
    out.ClientHeight = std::max(IconTop() + IconSize() + Scale(kBottomMargin), ClampToInt(textBottom));
    // The right edge of the last visible button, 0 when none shows.
    out.PanelWidth = right;
    PlaceButtonRow(out);
    return out;
}

int TMessageDlgLayout::PanelLeft(int clientWidth, int visibleButtons) const {
    const int row = visibleButtons * (ButtonWidth(0) + Scale(kButtonGap)) - Scale(kButtonGap);
    // Two buttons make a 224 - 8 = 216 row, so a 552-wide client places it at 168; a row wider
    // than the client starts at 0.
    return std::max(0, (clientWidth - row) / 2);
}

int TMessageDlgLayout::PanelTop(int clientHeight) const {
    // At 96 DPI a 180-high client puts the row's top at 180 - 11 - 29 = 140.
    return clientHeight - Scale(kPanelBottomGap) - ButtonHeight();
}

void TMessageDlgLayout::PlaceButtonRow(TMessageDlgArrangement& a) const {
    a.PanelLeft = PanelLeft(a.ClientWidth, a.VisibleButtons);
    a.PanelTop = PanelTop(a.ClientHeight);
}

void TMessageDlgLayout::FitClient(TMessageDlgArrangement& a, int maxWidth, int maxHeight) const {
    // Sizes stay at least 1 even when the screen limit is zero or negative.
    a.ClientWidth = std::max(1, std::min(a.ClientWidth, maxWidth));
    a.ClientHeight = std::max(1, std::min(a.ClientHeight, maxHeight));
    PlaceButtonRow(a);
}

}  // namespace qv
