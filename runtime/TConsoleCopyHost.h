#pragma once
// The command line's rule for the copy worker: no questions, an existing file is kept unless
// the user asked to overwrite, and every file written or kept is handed on at once. Writes and
// failures are the drag-out's: a file that cannot be replaced fails as one that cannot be made.
#include <functional>
#include <string>

#include "runtime/TPrivateFolderCopyHost.h"

namespace qv {

class TConsoleCopyHost : public TPrivateFolderCopyHost {
public:
    using TFileKept = std::function<void(const std::u16string& name)>;
    TConsoleCopyHost(bool overwrite, TFileWritten onWritten, TFileKept onKept)
        : TPrivateFolderCopyHost(std::move(onWritten)), FOverwrite(overwrite), FOnKept(std::move(onKept)) {}

    // Asked for every existing file, so that each one kept is named.
    TMessageResult ConfirmOverwrite(const std::u16string& name) override;

private:
    bool FOverwrite;
    TFileKept FOnKept;
};

}  // namespace qv
