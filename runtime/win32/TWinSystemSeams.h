#pragma once
// The seams as the user meets them: the message dialog, an error box, the shell.
#include "runtime/win32/TWinSeams.h"

namespace qv {

class TWinSystemSeams : public TWinSeams {
public:
    TMessageResult MessageDlg(const std::u16string& msg, TMessageKind kind, TMessageButtons buttons,
                              const std::u16string& title) override;
    void ShowErrorBox(const std::string& message) override;
    void OpenFolder(const std::string& path) override;
};

}  // namespace qv
