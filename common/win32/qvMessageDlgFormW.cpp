/*
 * Keeps one dialog instance for the program and sends each message either to an installed handler
 * or to that instance. A message asked for while the instance is showing gets a temporary window
 * that copies its captions and OnShow hook and is destroyed when the call returns. A static owner
 * frees the instance at exit.
 */
#include "common/win32/qvMessageDlgFormW.h"

#include <memory>

namespace qv {

TfrmqvMessageDlgFormW* frmqvMessageDlgFormW = nullptr;

namespace {

// A function-local static is built on first call, so it is ready even when called during other
// statics' initialisation.
TMessageDlgHandler& Handler() {
    static TMessageDlgHandler handler;
    return handler;
}

// The instance lives until the program ends; statics end after the last window is gone.
struct TFormOwner {
    ~TFormOwner() { FreeMessageDlgForm(); }
} formOwner;

std::wstring Wide(const std::u16string& text) {
    // Copies each UTF-16 unit into one wchar_t, which is 16 bits on Windows, so the text passes
    // unchanged.
    return std::wstring(text.begin(), text.end());
}

}  // namespace

void EnsureMessageDlgForm() {
    if (!frmqvMessageDlgFormW) frmqvMessageDlgFormW = new TfrmqvMessageDlgFormW();
}

void FreeMessageDlgForm() {
    delete frmqvMessageDlgFormW;
    frmqvMessageDlgFormW = nullptr;
}

TMessageResult MessageDlgW(const std::wstring& Msg, TMessageKind Kind, TMessageButtons Buttons, const std::wstring& Title) {
    // An installed handler answers before any instance is made, so no pictures are loaded.
    if (Handler()) return Handler()(Msg, Kind, Buttons, Title);
    EnsureMessageDlgForm();
    TfrmqvMessageDlgFormW* form = frmqvMessageDlgFormW;
    std::unique_ptr<TfrmqvMessageDlgFormW> nested;
    if (form->Showing()) {
        nested = std::make_unique<TfrmqvMessageDlgFormW>();
        nested->CopyCaptionsFrom(*form);
        nested->OnShow = form->OnShow;
        form = nested.get();
    }
    form->SetIconKind(Kind);
    form->SetTitle(Title);
    form->SetMessage(Msg);
    form->SetButtons(Buttons);
    return form->ShowModal(GetActiveWindow());
}

TMessageResult MessageDlgW(const std::u16string& Msg, TMessageKind Kind, TMessageButtons Buttons, const std::u16string& Title) {
    return MessageDlgW(Wide(Msg), Kind, Buttons, Wide(Title));
}

void SetMessageDlgHandler(TMessageDlgHandler handler) {
    Handler() = std::move(handler);
}

}  // namespace qv
