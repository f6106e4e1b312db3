#pragma once
// Where the message dialog puts its picture, text and buttons, for any window system: the form's
// sizes at a given pixel density, the ten buttons' table and the sizing rules. Each window system
// measures the text in its own font and places its own controls from the result.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MessageDlgCodes.h"

namespace qv {

// One button of the dialog; the index of a row in kMessageDlgButtons is its bit of the set.
struct TMessageDlgButton {
    const char* Name;
    const char* Caption;  // UTF-8
    TMessageResult Result;
    int TabOrder;
    int Width;  // at 96 dots per inch
};

constexpr int kMessageDlgButtonCount = 10;
// Placement order: Yes, No, OK, Cancel, Abort, Retry, Ignore, All, No to all, Yes to all.
extern const TMessageDlgButton kMessageDlgButtons[kMessageDlgButtonCount];

// The raw data resources (type 10) holding the pictures of kinds 0 to 3, each an icon file.
constexpr int kMessagePictureKinds = 4;
extern const char* const kMessagePictureResources[kMessagePictureKinds];
constexpr uint16_t kMessagePictureResourceType = 10;

// The row of kMessageDlgButtons that holds button (its bit's position).
constexpr int MessageDlgButtonIndex(TMessageButton button) {
    int index = 0;
    while (index < kMessageDlgButtonCount - 1 && !((uint16_t(button) >> index) & 1)) ++index;
    return index;
}

// The message measured in the label's font, in pixels.
struct TMessageTextMeasure {
    int WholeWidth = 0;   // the whole message as one string, line breaks included
    int WidestLine = 0;   // the widest line, unwrapped
    int LinesHeight = 0;  // the sum of the unwrapped lines' heights
};

// The arranged window: client size, the button row and each button's left edge inside it.
struct TMessageDlgArrangement {
    int ClientWidth = 0;
    int ClientHeight = 0;
    int PanelLeft = 0;
    int PanelTop = 0;
    int PanelWidth = 0;
    int VisibleButtons = 0;
    std::array<int, kMessageDlgButtonCount> ButtonLeft{};  // -1 for a hidden button
    int DefaultButton = -1;                                // index into the table, -1 when none shows
};

class TMessageDlgLayout {
public:
    // The form's sizes scaled from 96 to dpi dots per inch.
    explicit TMessageDlgLayout(int dpi = 96);

    int Scale(int pixelsAt96) const;

    int ClientWidth() const { return Scale(552); }
    int ClientHeight() const { return Scale(180); }
    int IconLeft() const { return Scale(19); }
    int IconTop() const { return Scale(19); }
    int IconSize() const { return Scale(56); }
    int LabelLeft() const { return Scale(93); }
    int LabelTop() const { return Scale(14); }
    int LabelWidth() const { return Scale(700); }
    int ButtonHeight() const { return Scale(29); }
    int ButtonWidth(int index) const { return Scale(kMessageDlgButtons[index].Width); }
    // The font's character height in pixels.
    int FontHeight() const { return Scale(12); }

    // Shows the buttons whose bits are set (bits 10 to 15 have none), the one at defaultIndex
    // among them as the default, and sizes the client area to the text and the buttons.
    TMessageDlgArrangement Arrange(uint16_t buttons, const TMessageTextMeasure& text, int defaultIndex = 0) const;

    // The button row's edges for a client area of the given size: centred, its bottom 11 pixels
    // (at 96 dots per inch) above the client area's.
    int PanelLeft(int clientWidth, int visibleButtons) const;
    int PanelTop(int clientHeight) const;

    // Caps the client area to what the screen can show and moves the button row with its bottom
    // and centre, so the buttons stay reachable.
    void FitClient(TMessageDlgArrangement& arrangement, int maxWidth, int maxHeight) const;

    // The client width the text needs.
    int TextNeed(const TMessageTextMeasure& text) const;

private:
    void PlaceButtonRow(TMessageDlgArrangement& arrangement) const;

    int FDpi;
};

// The lines of a message as its line breaks (CR LF, lone CR, lone LF) split it; a final break
// starts no further line and the empty message has none.
template <class Char>
std::vector<std::basic_string<Char>> MessageLines(const std::basic_string<Char>& msg) {
    std::vector<std::basic_string<Char>> lines;
    std::basic_string<Char> line;
    for (size_t i = 0; i < msg.size(); ++i) {
        const Char c = msg[i];
        if (c != Char('\r') && c != Char('\n')) {
            line += c;
            continue;
        }
        if (c == Char('\r') && i + 1 < msg.size() && msg[i + 1] == Char('\n')) ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace qv
