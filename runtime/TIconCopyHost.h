#pragma once
// What the icon copy worker asks of whoever runs it: the copy-to dialog shows progress and asks
// the user; the drag-out answers by its own rule. The worker itself knows no window.
#include <string>

#include "platform/MessageDlgCodes.h"

namespace qv {

class TIconCopyHost {
public:
    virtual ~TIconCopyHost() = default;

    // Before the first item; the items are numbered 0 to itemCount - 1.
    virtual void CopyStarted(int itemCount) = 0;
    // Whether the existing file of this icon name is replaced: mrYes, mrNo, mrYesToAll or
    // mrNoToAll; any other answer stops the copy.
    virtual TMessageResult ConfirmOverwrite(const std::u16string& name) = 0;
    // The existing file at path could not be removed; the copy stops after this.
    virtual void CannotReplace(const std::u16string& name, const std::string& path) = 0;
    // The file of item index was written at path.
    virtual void IconWritten(int index, const std::string& path) = 0;
};

}  // namespace qv
