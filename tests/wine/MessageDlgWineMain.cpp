// Shows the Windows message dialog for each kind and button set, answers it from a timer (a click,
// a key or the close box) and prints what the real window holds: captions, order, positions,
// default button, tab order, the picture's centre and the result. run_message_dialog.sh runs it
// under Wine and compares the report with message_dialog.expected.
//   msgdlg_wine.exe            every case, then "done"
//   msgdlg_wine.exe --hold MS  one Japanese overwrite question, kept for MS milliseconds (screenshots)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/win32/qvMessageDlgFormW.h"

namespace {

using qv::TfrmqvMessageDlgFormW;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

void Print(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::wstring WindowText(HWND window) {
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

RECT ClientRectOf(HWND control, HWND dialog) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string Geometry(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

int ButtonIndex(HWND control) {
    const int index = GetDlgCtrlID(control) - TfrmqvMessageDlgFormW::kFirstButtonId;
    return index >= 0 && index < TfrmqvMessageDlgFormW::kButtonCount ? index : -1;
}

const char* ButtonName(HWND control) {
    const int index = ButtonIndex(control);
    return index >= 0 ? qv::kMessageDlgButtons[index].Name : "?";
}

int LineHeight(HWND dialog) {
    HWND label = GetDlgItem(dialog, TfrmqvMessageDlgFormW::kLblMessageTextId);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return metrics.tmHeight;
}

// The window as laid out: client size, picture, label and the visible buttons left to right.
void ReportLayout(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    Print("title " + Utf8(WindowText(dialog)));
    Print("client " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
    Print("imgIcon " + Geometry(ClientRectOf(GetDlgItem(dialog, TfrmqvMessageDlgFormW::kImgIconId), dialog)));
    const RECT label = ClientRectOf(GetDlgItem(dialog, TfrmqvMessageDlgFormW::kLblMessageTextId), dialog);
    Print("lblMessageText " + std::to_string(label.left) + " " + std::to_string(label.top) + " width " +
          std::to_string(label.right - label.left));
    for (int i = 0; i < TfrmqvMessageDlgFormW::kButtonCount; ++i) {
        HWND button = GetDlgItem(dialog, TfrmqvMessageDlgFormW::kFirstButtonId + i);
        if (!(GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE)) continue;
        const bool isDefault = (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        Print(std::string(qv::kMessageDlgButtons[i].Name) + " \"" + Utf8(WindowText(button)) + "\" " +
              Geometry(ClientRectOf(button, dialog)) + (isDefault ? " default" : ""));
    }
}

// The tab order of the visible buttons, starting at the one with the focus.
void ReportTabOrder(HWND dialog) {
    HWND first = GetFocus();
    std::string line = "focus " + std::string(ButtonName(first)) + ", tab";
    for (HWND at = GetNextDlgTabItem(dialog, first, FALSE); at && at != first; at = GetNextDlgTabItem(dialog, at, FALSE))
        line += std::string(" ") + ButtonName(at);
    Print(line);
}

// The picture's centre pixel against the window colour: a picture, or none.
void ReportPicture(HWND dialog) {
    HWND picture = GetDlgItem(dialog, TfrmqvMessageDlgFormW::kImgIconId);
    UpdateWindow(dialog);
    HDC dc = GetDC(picture);
    const COLORREF centre = GetPixel(dc, 24, 24);
    ReleaseDC(picture, dc);
    Print(std::string("picture ") + (centre == GetSysColor(COLOR_BTNFACE) ? "none" : "shown"));
}

// One step of answering the shown window; each runs on a timer tick of the dialog's own loop.
using TStep = std::function<void(HWND)>;

void PressKey(HWND, UINT key) {
    HWND target = GetFocus();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

TStep Click(qv::TMessageButton button) {
    const int id = TfrmqvMessageDlgFormW::kFirstButtonId + qv::MessageDlgButtonIndex(button);
    return [id](HWND dialog) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); };
}
TStep Key(UINT key) {
    return [key](HWND dialog) { PressKey(dialog, key); };
}
TStep CloseBox() {
    return [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); };
}
TStep StillShown(const char* after) {
    return [after](HWND dialog) { Print(std::string("still shown after ") + after + ": " + (IsWindowVisible(dialog) ? "yes" : "no")); };
}

// Whether the shown window is modal to the program's main window and centred over it.
TStep OwnedBy(HWND main) {
    return [main](HWND dialog) {
        RECT d{}, m{};
        GetWindowRect(dialog, &d);
        GetWindowRect(main, &m);
        const bool centred = std::abs((d.left + d.right) - (m.left + m.right)) <= 2 &&
                             std::abs((d.top + d.bottom) - (m.top + m.bottom)) <= 2;
        Print(std::string("owner is the main window: ") + (GetWindow(dialog, GW_OWNER) == main ? "yes" : "no") +
              ", main window enabled: " + (IsWindowEnabled(main) ? "yes" : "no") + ", centred over it: " + (centred ? "yes" : "no"));
    };
}

HWND MakeMainWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MsgDlgTestMain";
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClassW(&windowClass);
    HWND main = CreateWindowExW(0, L"MsgDlgTestMain", L"Main", WS_OVERLAPPEDWINDOW, 100, 60, 900, 640, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ShowWindow(main, SW_SHOW);
    SetActiveWindow(main);
    return main;
}

std::deque<TStep> gSteps;

void CALLBACK RunStep(HWND dialog, UINT, UINT_PTR, DWORD) {
    if (gSteps.empty()) return;
    TStep step = gSteps.front();
    gSteps.pop_front();
    step(dialog);
}

// A second message asked while one shows: a window of its own, with the host's captions; the
// first one's answering pauses meanwhile.
TStep Nested(qv::TMessageButtons buttons, qv::TMessageButton press) {
    return [buttons, press](HWND outer) {
        KillTimer(outer, 1);
        gSteps.push_front(Click(press));
        Print("nested result " + std::to_string(int(qv::MessageDlgW(std::wstring(L"nested"), qv::mtInformation, buttons, std::wstring(L"Nested")))));
        Print(std::string("first still shown: ") + (IsWindowVisible(outer) ? "yes" : "no"));
        SetTimer(outer, 1, 150, &RunStep);
    };
}

void OnShow(HWND dialog) {
    ReportLayout(dialog);
    ReportTabOrder(dialog);
    // The first step reports the picture once the window is on the screen.
    gSteps.push_front(ReportPicture);
    SetTimer(dialog, 1, 150, &RunStep);
}

struct TCase {
    const char* Name;
    std::wstring Msg;
    qv::TMessageKind Kind;
    qv::TMessageButtons Buttons;
    std::vector<TStep> Steps;
};

std::wstring Repeat(const std::wstring& piece, int count, const std::wstring& between) {
    std::wstring out;
    for (int i = 0; i < count; ++i) out += (i ? between : L"") + piece;
    return out;
}

void RunCase(const TCase& c) {
    Print(std::string("case ") + c.Name + " kind " + std::to_string(int(c.Kind)) + " buttons " + std::to_string(c.Buttons.Bits()));
    gSteps.assign(c.Steps.begin(), c.Steps.end());
    const qv::TMessageResult result = qv::MessageDlgW(c.Msg, c.Kind, c.Buttons, std::wstring(L"Case ") + std::wstring(c.Name, c.Name + strlen(c.Name)));
    Print("result " + std::to_string(int(result)));
}

// Font-dependent sizes, checked here against the font the label really has (sizes at 96 dots per
// inch scaled to the screen's).
void CheckTextSizes(HWND dialog, const char* name, int lines, bool fullWidth) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const auto scale = [dpi](int pixels) { return pixels * dpi / 96; };
    RECT client{};
    GetClientRect(dialog, &client);
    const int height = std::max(scale(123), scale(62) + lines * LineHeight(dialog));
    Print(std::string(name) + ": height " + (client.bottom == height ? "62 + lines" : "WRONG " + std::to_string(client.bottom)) +
          (fullWidth ? std::string(", width ") + (client.right == scale(809) ? "809" : "WRONG " + std::to_string(client.right)) : ""));
}

int RunEveryCase() {
    using namespace qv;
    const std::vector<TCase> cases = {
        {"ok-closed", L"x", mtError, mbOK, {CloseBox()}},
        {"ok-enter", L"x", mtWarning, mbOK, {Key(VK_RETURN)}},
        {"save", L"x", mtConfirmation, mbYes | mbNo | mbCancel, {Key(VK_ESCAPE), StillShown("escape"), Click(mbNo)}},
        {"save-enter", L"x", mtConfirmation, mbYes | mbNo | mbCancel, {Key(VK_TAB), Key(VK_RETURN)}},
        {"overwrite", L"x", mtConfirmation, mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll, {Click(mbYesToAll)}},
        {"every", L"x", mtInformation, TMessageButtons::FromBits(0xFFFF), {Click(mbAll)}},
        {"custom", L"x", mtCustom, mbAbort | mbRetry | mbIgnore, {Key(VK_RETURN)}},
        {"kind9", L"x", TMessageKind(9), mbRetry, {Key(VK_RETURN)}},
    };
    for (const TCase& c : cases) RunCase(c);

    // Sizes that follow the font: checked against the label's own line height.
    const std::wstring longLines = Repeat(L"twelve chars", 16, L"\r\n");
    const std::wstring wideLine = Repeat(L"wrapping words", 60, L" ");
    struct TTextCase {
        const char* Name;
        std::wstring Msg;
        int Lines;
        bool FullWidth;
    };
    const TTextCase textCases[] = {
        {"lines", L"1\n2\r3\r\n4\n\n6\n", 6, false},
        {"whole-700", longLines, 16, true},
        {"wide-line", wideLine, 1, true},
    };
    for (const TTextCase& t : textCases) {
        frmqvMessageDlgFormW->OnShow = [&t](HWND dialog) {
            CheckTextSizes(dialog, t.Name, t.Lines, t.FullWidth);
            SetTimer(dialog, 1, 100, &RunStep);
        };
        gSteps = {Click(mbOK)};
        MessageDlgW(t.Msg, mtInformation, mbOK, std::wstring(L"Text"));
    }
    frmqvMessageDlgFormW->OnShow = OnShow;

    // The runtime replaces five captions with its language's; they stay for every later call.
    frmqvMessageDlgFormW->SetCaption(mbYes, L"Yes");
    frmqvMessageDlgFormW->SetCaption(mbNo, L"No");
    frmqvMessageDlgFormW->SetCaption(mbCancel, L"Cancel");
    frmqvMessageDlgFormW->SetCaption(mbNoToAll, L"No to all");
    frmqvMessageDlgFormW->SetCaption(mbYesToAll, L"Yes to all");
    RunCase({"english", L"x", mtConfirmation, mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll,
             {Nested(mbYes | mbNo, mbYes), Click(mbNo)}});
    RunCase({"english-ok", L"x", mtError, mbOK | mbAbort, {Click(mbOK)}});

    // Over the program's window: owned by it, which is disabled while the question shows, and
    // enabled again after it.
    HWND main = MakeMainWindow();
    RunCase({"owned", L"x", mtConfirmation, mbYes | mbNo, {OwnedBy(main), Click(mbYes)}});
    Print(std::string("main window enabled after: ") + (IsWindowEnabled(main) ? "yes" : "no"));
    DestroyWindow(main);

    // A test double answers without any window and sees the question.
    int asked = 0;
    SetMessageDlgHandler([&asked](const std::wstring& msg, TMessageKind kind, TMessageButtons buttons, const std::wstring& title) {
        ++asked;
        Print("handler asked \"" + Utf8(msg) + "\" kind " + std::to_string(int(kind)) + " buttons " +
              std::to_string(buttons.Bits()) + " title \"" + Utf8(title) + "\"");
        return mrYesToAll;
    });
    Print("handler result " + std::to_string(int(MessageDlgW(std::u16string(u"上書き?"), mtConfirmation, mbYes | mbYesToAll, u"確認"))));
    SetMessageDlgHandler(nullptr);
    Print("done");
    return 0;
}

int HoldJapanese(int milliseconds) {
    qv::frmqvMessageDlgFormW->OnShow = [milliseconds](HWND dialog) {
        gSteps = {[](HWND d) {
            RECT r{};
            GetWindowRect(d, &r);
            Print("shown " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
                  " " + std::to_string(r.bottom - r.top));
            KillTimer(d, 1);
        }};
        SetTimer(dialog, 1, 200, &RunStep);
        SetTimer(dialog, 2, UINT(milliseconds), [](HWND d, UINT, UINT_PTR, DWORD) { Click(qv::mbNo)(d); });
    };
    const std::u16string msg = u"\"C:\\Users\\recipient\\Desktop\\アイコン\\フォルダ.ico\"\r\nは既に存在しています。\r\n上書きしてもよろしいですか？";
    const int result = qv::MessageDlgW(msg, qv::mtConfirmation,
                                       qv::mbYes | qv::mbNo | qv::mbCancel | qv::mbNoToAll | qv::mbYesToAll, u"上書き確認");
    Print("result " + std::to_string(result));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        qv::EnsureMessageDlgForm();
    } catch (const std::exception& e) {
        Print(std::string("no dialog: ") + e.what());
        return 1;
    }
    qv::frmqvMessageDlgFormW->OnShow = OnShow;
    if (argc == 3 && std::wstring(argv[1]) == L"--hold") return HoldJapanese(_wtoi(argv[2]));
    return RunEveryCase();
}
