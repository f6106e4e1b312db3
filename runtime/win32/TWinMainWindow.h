#pragma once
// The Windows viewer's main window (tntfrmQuorvex): the language selector over the read-me (a
// rich edit that detects links and opens web and mail addresses), the splitter, the command
// strip with the drag hint, the copy button and the agree button, and the icon list with its
// image list of tiles drawn by the shared icon drawing code. Icons leave through the copy-to
// dialog or by dragging them out (files written when the drop target asks for them, into new
// folders in the temporary folder that are removed when the window goes).
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "runtime/TIconCopier.h"
#include "runtime/win32/TWinCopyToDialog.h"
#include "runtime/win32/TWinPackage.h"

namespace qv {

class TWinMainWindow {
public:
    ~TWinMainWindow();
    // Makes the window and the copy-to dialog and reads the package; a failing step is shown in
    // the standard error box (through the seams) and ends what it belongs to.
    bool Create(HINSTANCE instance);
    HWND Handle() const { return FHandle; }

    // What the report tells.
    std::wstring Title() const;
    // The package name once the package information has been read whole; "" before (or without).
    const std::string& ApplicationTitle() const { return FApplicationTitle; }
    int LanguageCount() const;
    std::wstring LanguageText() const;
    int IconCount() const;
    std::vector<std::wstring> IconCaptions() const;
    int ReadmeChars() const;
    // The strip's controls whose texts do not fit them, and the hint and word when they overlap.
    std::vector<std::string> CutTexts() const;
    bool AgreeStep() const { return FAgreeStep; }
    bool BannerShown() const { return FBannerShown; }
    const TWinPackage& Package() const { return FPackage; }
    TWinCopyToDialog& CopyToDialog() { return FCopyToDialog; }
    const std::vector<std::string>& TempFolders() const { return FTempFolders; }

    void tntbtnAgreeClick();
    void tntcboIconPackLangSelect();
    // Prepares the copy-to dialog for this opening (path, selection, worker); tntbtnCopyToClick
    // then shows it.
    void PrepareCopyTo();
    void tntbtnCopyToClick();
    // The copy worker over the icons (all, or the selected ones).
    std::vector<std::string> CopyIconsTo(const std::string& folder, bool selectedOnly, TIconCopyHost& host);
    // The drop preparation: the selected icons written into a new temporary folder; their paths.
    std::vector<std::string> dfsIconsDrop();
    // The data a drag of the selected icons offers (one reference, the caller's).
    IDataObject* MakeDragData();
    void SelectAllIcons();

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    HWND MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, int id);
    void ReadPackage();
    void LoadBanner();
    void tntimgBannerClick();
    void ShowIcons();
    int FindIcon(const LVFINDINFOW& find, int start) const;
    int TileImage(int index);
    void ApplyLanguage();
    void ApplyText(const std::u16string& key, const std::u16string& value);
    struct TStrip {
        int Hint, Word, Button, WordGap;
    };
    int TextWidth(HWND control) const;
    int TextWidth(HWND control, const std::wstring& text) const;
    int LanguageListWidthNeeded() const;
    void FitLanguageList();
    TStrip StripFit() const;
    void Layout();
    void WidenForCommandStrip();
    void Place(HWND control, int x, int y, int width, int height) const;
    void Refont();
    // True when handled; result is then the message's answer.
    bool OnNotify(const NMHDR& header, LRESULT& result);
    bool OnSplitter(UINT msg, LPARAM lParam);
    // The drag start: every press in the list keeps its point; a drag starts only with the left
    // button alone or the right button alone (no Shift, Ctrl or Alt) at least 10 pixels away
    // from it in either direction.
    static LRESULT CALLBACK IconListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    bool DragGesture(DWORD button);
    void StartDrag(DWORD button);
    void RemoveTempFolders();
    bool IconSelected(int index) const;
    std::vector<TIconCopyItem> CopyItems(bool selectedOnly) const;
    static void Reported(const std::function<void()>& step);
    // The same for a damaged package part only: the caller goes on.
    static void ShowingDamage(const std::function<void()>& step);

    HINSTANCE FInstance = nullptr;
    HWND FHandle = nullptr;
    HWND FLang = nullptr, FLangLabel = nullptr, FReadme = nullptr, FDragLabel = nullptr, FOrLabel = nullptr;
    HWND FCopyTo = nullptr, FAgree = nullptr, FIcons = nullptr, FBanner = nullptr, FBannerTip = nullptr;
    HIMAGELIST FImages = nullptr;
    std::vector<bool> FTileDrawn;
    std::vector<std::string> FDamage;  // damaged images met while drawing, still to be named
    HFONT FFormFont = nullptr, FTextFont = nullptr, FReadmeFont = nullptr;
    std::wstring FFontName = L"Tahoma";
    int FFontSize = 0;  // 0: the design's sizes; > 0 points; < 0 a character height in pixels
    TWinPackage FPackage;
    TWinCopyToDialog FCopyToDialog;
    std::vector<std::string> FTempFolders;
    std::u16string FErrorMakeFileText;
    std::string FApplicationTitle;
    bool FAgreeStep = false;
    bool FBannerShown = false;
    int FTopHeight = 201;  // design pixels, as every length of the layout
    UINT FDpi = 96;
    bool FSplitting = false;
    int FDragStartX = 0;
    int FDragStartY = 0;
};

}  // namespace qv
