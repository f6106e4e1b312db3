#pragma once
// Every question, error box and shell call of the Windows viewer passes through one service, so
// that the report mode can stand in for the user: Seams() is the one in force.
#include <string>

#include "platform/MessageDlgCodes.h"

namespace qv {

class TWinSeams {
public:
    virtual ~TWinSeams() = default;
    // The message dialog: the pressed button's result (mrCancel when closed).
    virtual TMessageResult MessageDlg(const std::u16string& msg, TMessageKind kind, TMessageButtons buttons,
                                      const std::u16string& title) = 0;
    // The standard error box of an error that ended a step.
    virtual void ShowErrorBox(const std::string& message) = 0;
    // Opens a folder (UTF-8 path) in the file manager.
    virtual void OpenFolder(const std::string& path) = 0;

    static TWinSeams& Seams();
    // Puts seams in force until the returned previous ones are put back.
    static TWinSeams* Install(TWinSeams* seams);
};

inline TWinSeams& Seams() { return TWinSeams::Seams(); }

}  // namespace qv
