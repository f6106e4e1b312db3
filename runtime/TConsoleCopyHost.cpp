/*
 * Never answers "to all", so the copier asks again for every existing file.
 */
#include "runtime/TConsoleCopyHost.h"

namespace qv {

TMessageResult TConsoleCopyHost::ConfirmOverwrite(const std::u16string& name) {
    if (FOverwrite) return mrYes;
    if (FOnKept) FOnKept(name);
    return mrNo;
}

}  // namespace qv
