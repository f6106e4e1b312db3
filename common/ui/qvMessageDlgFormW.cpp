/*
 * Keeps one message dialog per program, made on first use, and routes each MessageDlgW call
 * through it; when that instance is already showing, a temporary copy takes the message.
 */
#include "common/ui/qvMessageDlgFormW.h"

#include <QCoreApplication>

#include <memory>

#include "platform/qt/TQtSystemSeams.h"

namespace qv {

TfrmqvMessageDlgFormW* frmqvMessageDlgFormW = nullptr;

void EnsureMessageDlgForm() {
    if (frmqvMessageDlgFormW) return;
    frmqvMessageDlgFormW = new TfrmqvMessageDlgFormW();
    // Windows without an owner outlive the application object unless someone deletes them.
    qRemovePostRoutine(FreeMessageDlgForm);
    qAddPostRoutine(FreeMessageDlgForm);
}

void FreeMessageDlgForm() {
    delete frmqvMessageDlgFormW;
    frmqvMessageDlgFormW = nullptr;
}

TMessageResult MessageDlgW(const QString& Msg, TMessageKind Kind, TMessageButtons Buttons, const QString& Title) {
    EnsureMessageDlgForm();
    TfrmqvMessageDlgFormW* form = frmqvMessageDlgFormW;
    std::unique_ptr<TfrmqvMessageDlgFormW> nested;
    // A dialog that is already shown cannot run a second exec(). The nested copy is deleted when
    // MessageDlgW returns.
    if (form->isVisible()) {
        nested = std::make_unique<TfrmqvMessageDlgFormW>();
        nested->CopyCaptionsFrom(*form);
        form = nested.get();
    }
    form->SetIconKind(Kind);
    form->SetTitle(Title);
    form->SetMessage(Msg);
    form->SetButtons(Buttons);
    // exec() returns the Result of the pressed button, or mrCancel through reject().
    return TMessageResult(form->exec());
}

void InstallMessageDlgW() {
    TQtSystemSeams::SetMessageDlgHandler(&MessageDlgW);
}

}  // namespace qv
