/*
 * Copy-worker host for a private folder: a file that cannot be replaced throws EFCreateError, and
 * each written path goes to the callback when one is set.
 */
#include "runtime/TPrivateFolderCopyHost.h"

#include "platform/Errors.h"

namespace qv {

void TPrivateFolderCopyHost::CannotReplace(const std::u16string&, const std::string& path) {
    throw EFCreateError("Cannot create file \"" + path + "\". The file there could not be removed");
}

void TPrivateFolderCopyHost::IconWritten(int, const std::string& path) {
    if (FOnWritten) FOnWritten(path);
}

}  // namespace qv
