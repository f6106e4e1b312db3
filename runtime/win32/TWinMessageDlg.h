#pragma once
// The Unicode message dialog (frmqvMessageDlgFormW) of the Windows viewer: the picture of its
// kind, the message in Tahoma, the buttons of the set in the design's order, captions and sizes
// (common/MessageDlgDesign), sized to the message, centred over the active window and kept on
// its screen, at the DPI of that window. Shown modally; closing it answers mrCancel.
#include <windows.h>

#include <array>
#include <string>

#include "common/MessageDlgDesign.h"

namespace qv {

class TWinMessageDlg {
public:
    static TWinMessageDlg& Instance();

    TMessageResult Show(const std::u16string& msg, TMessageKind kind, TMessageButtons buttons,
                        const std::u16string& title);
    // A button's caption by its name ("btnYes"), as the language sets it.
    void SetButtonCaption(const char* name, const std::wstring& caption);

private:
    TWinMessageDlg();
    void Create();
    void UseDpi(UINT dpi);
    void Arrange(const std::wstring& text, TMessageKind kind, TMessageButtons buttons);
    void Place(int clientWidth, int clientHeight);
    void SetPicture(TMessageKind kind);
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND FHandle = nullptr;
    HWND FPicture = nullptr;
    HWND FText = nullptr;
    std::array<HWND, kMessageDlgButtonCount> FButtons{};
    std::array<std::wstring, kMessageDlgButtonCount> FCaptions;
    std::array<HBITMAP, kMessageDlgPictureKinds> FPictures{};
    HFONT FFont = nullptr;
    UINT FDpi = 96;
    TMessageResult FResult = mrCancel;
    bool FDone = false;
};

}  // namespace qv
