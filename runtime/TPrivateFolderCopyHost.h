#pragma once
// The drag-out's rule for the copy worker: the folder is the run's own, so an existing file
// (only a second icon of the same name can be one) is replaced without a question, and nothing
// is shown; each written file is handed on at once.
#include <functional>
#include <string>

#include "runtime/TIconCopyHost.h"

namespace qv {

class TPrivateFolderCopyHost : public TIconCopyHost {
public:
    using TFileWritten = std::function<void(const std::string& path)>;
    explicit TPrivateFolderCopyHost(TFileWritten onWritten) : FOnWritten(std::move(onWritten)) {}

    void CopyStarted(int) override {}
    TMessageResult ConfirmOverwrite(const std::u16string&) override { return mrYesToAll; }
    // Throws EFCreateError naming path, as for a file that cannot be created.
    void CannotReplace(const std::u16string& name, const std::string& path) override;
    void IconWritten(int, const std::string& path) override;

private:
    TFileWritten FOnWritten;
};

}  // namespace qv
