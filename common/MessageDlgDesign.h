#pragma once
// The message dialog's design, shared by the Qt dialog and the Windows runtime's: its buttons in
// placement order (the index of a row is its bit in the button set), their captions, results,
// tab order and widths, and the pictures of the kinds (raw data resources, type 10).
#include <cstdint>

#include "platform/MessageDlgCodes.h"

namespace qv {

struct TMessageDlgButtonDef {
    const char* Name;
    const char* Caption;  // UTF-8
    TMessageResult Result;
    int TabOrder;
    int Width;
};

constexpr int kMessageDlgButtonCount = 10;
extern const TMessageDlgButtonDef kMessageDlgButtons[kMessageDlgButtonCount];

// The pictures of mtWarning .. mtConfirmation; image kMessageDlgPictureImage of each is shown.
constexpr int kMessageDlgPictureKinds = 4;
extern const char* const kMessageDlgPictures[kMessageDlgPictureKinds];
constexpr uint16_t kMessageDlgPictureType = 10;
constexpr int kMessageDlgPictureImage = 4;

// The form's lengths as laid out, in pixels at 96 DPI: the picture box and the message's place,
// the widest a message runs before it wraps, the margins, and the button row.
struct TMessageDlgSizes {
    static constexpr int ClientWidth = 552, ClientHeight = 180;
    static constexpr int PictureAt = 19, PictureSize = 56, TextLeft = 93, TextTop = 14;
    static constexpr int LabelWidth = 700, TextMargin = 16, BottomMargin = 48;
    static constexpr int ButtonHeight = 29, ButtonGap = 8, PanelBottomGap = 11, MinButtonsWidth = 200;
};

}  // namespace qv
