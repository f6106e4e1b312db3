#pragma once
// The message dialog of the Windows runtime: a picture for the kind of message, a word-wrapped
// text and a centred row of up to ten buttons chosen by a bit set, in a modal window of its own
// made in memory. The object lives on between calls and keeps its captions; each call makes a
// new window, laid out for its own pixel density.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "common/TMessageDlgLayout.h"
#include "platform/MessageDlgCodes.h"
#include "platform/bitmap/TDIBitmap.h"

namespace qv {

class TQVIcon;

class TfrmqvMessageDlgFormW {
public:
    static constexpr int kButtonCount = kMessageDlgButtonCount;
    static constexpr int kIconKinds = 5;
    // The picture of every kind that has one is this image of its icon file (48 x 48, 32 bits).
    static constexpr int kPictureImage = 4;
    // Control identifiers; button i of the table has kFirstButtonId + i.
    static constexpr int kImgIconId = 100;
    static constexpr int kLblMessageTextId = 101;
    static constexpr int kFirstButtonId = 110;

    // Loads the pictures of kinds 0 to 3 from the own module's raw data resources; a picture
    // that cannot be loaded throws (the icon container's load error, or EQVError when missing).
    TfrmqvMessageDlgFormW();
    ~TfrmqvMessageDlgFormW();
    TfrmqvMessageDlgFormW(const TfrmqvMessageDlgFormW&) = delete;
    TfrmqvMessageDlgFormW& operator=(const TfrmqvMessageDlgFormW&) = delete;

    // Kinds 0 to 3 show their picture blended over the window colour; other kinds show none.
    void SetIconKind(TMessageKind kind);
    void SetTitle(const std::wstring& title) { FTitle = title; }
    // Line breaks (CR LF, CR or LF) start new lines; "&" is shown as it is.
    void SetMessage(const std::wstring& msg);
    // Bits 10 to 15 have no button and are ignored.
    void SetButtons(TMessageButtons buttons) { FButtons = buttons; }

    // Captions are plain properties: a host may replace them, and they stay for later calls.
    const std::wstring& Caption(TMessageButton button) const { return FCaptions[size_t(MessageDlgButtonIndex(button))]; }
    void SetCaption(TMessageButton button, const std::wstring& caption) {
        FCaptions[size_t(MessageDlgButtonIndex(button))] = caption;
    }
    void CopyCaptionsFrom(const TfrmqvMessageDlgFormW& other) { FCaptions = other.FCaptions; }

    // Shows the window modally over owner (may be null) and returns the pressed button's result,
    // or mrCancel when the window is closed by its close box or system menu, or cannot be made.
    TMessageResult ShowModal(HWND owner);
    bool Showing() const { return FWindow != nullptr; }
    // The window while it is shown.
    HWND Handle() const { return FWindow; }
    TMessageButtons ButtonSet() const { return FButtons; }
    int DefaultIndex() const { return FDefaultIndex; }
    // The last arrangement, in the window's pixels.
    const TMessageDlgArrangement& Arrangement() const { return FArrangement; }

    // Runs once the window is laid out and placed, just before it shows (tests answer from here).
    std::function<void(HWND)> OnShow;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void InitWindow(HWND window);
    void CreateControls();
    void MakeFont(UINT dpi);
    // Shows the buttons of FButtons, picks the default one and sizes the window to the message
    // and the buttons, for the window's current pixel density.
    void ArrangeControls();
    TMessageTextMeasure MeasureMessage(HDC dc) const;
    int WrappedTextHeight(HDC dc, int width) const;
    // Centres the window over the program's main window (the owner's root), inside its screen.
    void PlaceOnScreen();
    void DrawPicture(const DRAWITEMSTRUCT& item) const;
    void LoadIcons();
    // Image kPictureImage of icon blended over a bitmap filled with colour (0xRRGGBB).
    static TDIBitmap RenderPicture(const TQVIcon& icon, uint32_t colour);

    std::array<std::unique_ptr<TQVIcon>, kIconKinds> FIcons;
    std::array<std::wstring, kButtonCount> FCaptions;
    TDIBitmap FPicture;  // empty when the kind shows none
    std::wstring FTitle;
    std::wstring FMessage;
    TMessageButtons FButtons;
    int FDefaultIndex = 0;
    TMessageDlgArrangement FArrangement;
    HWND FWindow = nullptr;
    HWND FOwner = nullptr;
    HFONT FFont = nullptr;
    UINT FDpi = 96;
};

}  // namespace qv
