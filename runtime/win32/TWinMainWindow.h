#pragma once
// The Windows viewer's main window (tntfrmQuorvex): the language selector over the read-me (a
// rich edit that detects links and opens web and mail addresses), the command strip with the
// drag hint, the copy button and the agree button, and the icon list with its image list of
// tiles drawn by the shared icon drawing code.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/win32/TWinPackage.h"

namespace qv {

class TWinMainWindow {
public:
    static bool Register(HINSTANCE instance);
    // Makes the window and reads the package; errors are collected (and shown unless quiet).
    bool Create(HINSTANCE instance, bool quiet);
    HWND Handle() const { return FHandle; }

    // What the report tells.
    std::wstring Title() const;
    int LanguageCount() const;
    std::wstring LanguageText() const;
    int IconCount() const;
    int ReadmeChars() const;
    bool AgreeStep() const { return FAgreeStep; }
    bool BannerShown() const { return FBannerShown; }
    const std::vector<std::string>& Errors() const { return FErrors; }
    const TWinPackage& Package() const { return FPackage; }
    TWinPackage& Package() { return FPackage; }

    // A language text of the copy ("confirmmakefolder", "confirmoverwrite", ...), as the current
    // language sets it; empty when it sets none.
    std::u16string CopyText(const std::u16string& key) const;

    void AgreeClick();
    void ApplyLanguage();

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    HWND MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, int id);
    void ReadPackage();
    void AddIcon(int index);
    void Layout();
    void Report(const std::string& message);
    void SetFont(const std::wstring& name, int points);
    bool OnNotify(const NMHDR& header);

    HINSTANCE FInstance = nullptr;
    HWND FHandle = nullptr;
    HWND FLang = nullptr, FLangLabel = nullptr, FReadme = nullptr, FDragLabel = nullptr, FOrLabel = nullptr;
    HWND FCopyTo = nullptr, FAgree = nullptr, FIcons = nullptr;
    HIMAGELIST FImages = nullptr;
    HFONT FFont = nullptr;
    TWinPackage FPackage;
    std::vector<std::string> FErrors;
    std::map<std::u16string, std::u16string> FCopyTexts;
    bool FQuiet = false;
    bool FAgreeStep = false;
    bool FBannerShown = false;
    int FTopHeight = 201;
};

}  // namespace qv
