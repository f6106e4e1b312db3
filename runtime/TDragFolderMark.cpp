#include "runtime/TDragFolderMark.h"

#include <cstring>

#include "common/PathEdit.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/os/ProcessIdentity.h"

namespace qv {
namespace {

constexpr const char* kMarkTag = "quorvex-drag ";
constexpr size_t kMarkMaxBytes = 256;

}  // namespace

bool TDragFolderMark::Write(const std::string& folder) {
    // Without an identity a later run could not tell that this one still runs: no mark then.
    const std::string identity = OwnProcessIdentity();
    if (identity.empty()) return false;
    const std::string text = kMarkTag + identity + '\n';
    try {
        WriteWholeFile(AppendBackslash(folder) + kFileName, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    } catch (const EQVError&) {
        return false;
    }
    return true;
}

bool TDragFolderMark::IsLeftBehind(const std::string& folder) {
    const std::string mark = AppendBackslash(folder) + kFileName;
    if (!IsOwnRegularFile(mark)) return false;
    std::string text;
    try {
        const Bytes bytes = ReadWholeFile(mark, kMarkMaxBytes);
        text.assign(bytes.begin(), bytes.end());
    } catch (const EQVError&) {
        return false;  // not a mark this program writes
    }
    if (text.rfind(kMarkTag, 0) != 0) return false;
    const std::string identity = text.substr(std::strlen(kMarkTag), text.find('\n') - std::strlen(kMarkTag));
    return !ProcessIdentityRuns(identity);
}

int TDragFolderMark::RemoveLeftBehind(const std::string& parent) {
    int removed = 0;
    for (const std::string& name : OwnFolderNames(parent)) {
        const std::string folder = AppendBackslash(parent) + name;
        if (!IsLeftBehind(folder)) continue;
        if (RemoveFolderTree(folder)) ++removed;  // what cannot be removed stays for a later start
    }
    return removed;
}

}  // namespace qv
