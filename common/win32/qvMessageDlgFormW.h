#pragma once
// The message dialog as the Windows runtime uses it: one instance per program, reused for every
// message, called as the Linux programs call theirs.
#include <functional>
#include <string>

#include "common/win32/TfrmqvMessageDlgFormW.h"

namespace qv {

// The program's instance; nullptr until EnsureMessageDlgForm has made it.
extern TfrmqvMessageDlgFormW* frmqvMessageDlgFormW;

// Makes the instance when there is none yet. A picture that cannot be loaded throws and leaves none.
void EnsureMessageDlgForm();
// Destroys the instance; the next message makes a new one.
void FreeMessageDlgForm();

// Shows Msg modally with the picture of Kind (mtCustom and later kinds show none), the buttons of
// the set Buttons and the caption Title, over the thread's active window. Returns the pressed
// button's result, or mrCancel when the window is closed. A message asked for while the instance
// is already showing one gets a window of its own with the same captions.
TMessageResult MessageDlgW(const std::u16string& Msg, TMessageKind Kind, TMessageButtons Buttons, const std::u16string& Title);
TMessageResult MessageDlgW(const std::wstring& Msg, TMessageKind Kind, TMessageButtons Buttons, const std::wstring& Title);

// Answers every message instead of the window while installed (tests answer in advance and record
// the questions); an empty handler restores the window.
using TMessageDlgHandler =
    std::function<TMessageResult(const std::wstring& msg, TMessageKind kind, TMessageButtons buttons, const std::wstring& title)>;
void SetMessageDlgHandler(TMessageDlgHandler handler);

}  // namespace qv
