#pragma once
// The copy-to dialog (tntfrmIconPackCopyTo): the destination folder, typed or browsed, the
// selected-only box, the progress bar and the start button. Made once and reused: its texts and
// the box's checked state stay, the path and the box's enabled state are set at every opening.
// It is the copy worker's host: progress follows the copy, questions and errors go through the
// seams in the current language.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/TIconCopyHost.h"

namespace qv {

class TWinCopyToDialog : public TIconCopyHost {
public:
    // The copy worker: the folder (UTF-8, ending in '/'), the selected-only flag; the paths written.
    using TCopyIconsEvent = std::function<std::vector<std::string>(const std::string& folder, bool selectedOnly,
                                                                   TIconCopyHost& host)>;
    struct TTexts {
        std::u16string ConfirmMakeFolder, ErrorMakeFolder, ConfirmOverwrite, ErrorMakeFile, TitleConfirm, TitleError;
    };

    void Create(HWND owner);
    HWND Handle() const { return FHandle; }
    TTexts& Texts() { return FTexts; }
    // The captions the language sets: the dialog's own and its controls'.
    void SetCaption(const std::wstring& caption);
    void SetControlCaption(const char* name, const std::wstring& caption);
    // The form's font for the path field, the language's for the box and the buttons.
    void SetFonts(HFONT form, HFONT text);

    // tntbtnCopyToClick's part: the path, the box's enabled state, the package folder name and
    // the copy worker of this opening.
    void Prepare(const std::string& path, bool selectionExists, const std::string& packFolder, TCopyIconsEvent onCopy);
    void ShowModal();
    std::string Path() const;
    void SetPath(const std::string& path);
    void tntbtnBrowseClick();
    void tntbtnStartClick();

    void CopyStarted(int itemCount) override;
    TMessageResult ConfirmOverwrite(const std::u16string& name) override;
    void CannotReplace(const std::u16string& name, const std::string& path) override;
    void IconWritten(int index, const std::string& path) override;

private:
    bool EnsureDestination(const std::string& path);
    std::vector<std::string> RunCopy(const std::string& folder);
    void Close();
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND FHandle = nullptr;
    HWND FOwner = nullptr;
    HWND FPath = nullptr, FBrowse = nullptr, FSelectOnly = nullptr, FProgress = nullptr, FStart = nullptr;
    TTexts FTexts;
    std::string FPackName;
    TCopyIconsEvent FOnCopy;
    bool FDone = true;
};

}  // namespace qv
