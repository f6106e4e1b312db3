/*
 * Copies each item into the folder in order and settles existing files through the host's answers;
 * a "to all" answer becomes a state that answers the rest of the run. Each call starts again at
 * asking. A name that is not a plain file name throws, ending the copy with the earlier files left
 * written.
 */
#include "runtime/TIconCopier.h"

#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "runtime/IconFileNames.h"
#include "runtime/IconFileWriter.h"

namespace qv {
namespace {

std::string IconFilePath(const std::string& folder, const std::string& name) {
    if (!IsPlainFileName(name))
        throw EFCreateError("Cannot create file \"" + folder + name + "\". The icon name is not a file name");
    return folder + name;
}

}  // namespace

std::vector<std::string> TIconCopier::CopyIconsTo(const std::string& folder, int itemCount,
                                                  const std::vector<TIconCopyItem>& items) {
    std::vector<std::string> written;
    // Nothing to copy: no progress range to set, nothing to report.
    if (itemCount <= 0) return written;
    // Raised whenever itemCount is positive, even if items is empty.
    FHost.CopyStarted(itemCount);
    // Reset so that an earlier call's "to all" answer does not carry over.
    FState = TState::Ask;
    for (const TIconCopyItem& item : items) {
        const std::string path = IconFilePath(folder, item.FileName);
        const TStep step = FileOrLinkExists(path) ? ExistingFile(item, path) : TStep::Write;
        if (step == TStep::Stop) break;
        if (step == TStep::Skip) continue;
        WriteNewIconFile(*item.Icon, path);
        written.push_back(path);
        FHost.IconWritten(item.Index, path);
    }
    return written;
}

TIconCopier::TStep TIconCopier::ExistingFile(const TIconCopyItem& item, const std::string& path) {
    const TMessageResult answer = Answer(item.Name);
    if (answer == mrNo || answer == mrNoToAll) return TStep::Skip;
    // Any other answer, a closed question among them, stops: nothing is replaced unasked.
    if (answer != mrYes && answer != mrYesToAll) return TStep::Stop;
    if (DeleteFileIfExists(path)) return TStep::Write;
    // A file that could not be removed is reported and ends the copy; later items are not tried.
    FHost.CannotReplace(item.Name, path);
    return TStep::Stop;
}

TMessageResult TIconCopier::Answer(const std::u16string& name) {
    if (FState == TState::ReplaceAll) return mrYesToAll;
    if (FState == TState::KeepAll) return mrNoToAll;
    const TMessageResult answer = FHost.ConfirmOverwrite(name);
    // Only the "to all" answers are kept; after a plain Yes or No the next existing file is asked
    // about again.
    if (answer == mrYesToAll) FState = TState::ReplaceAll;
    if (answer == mrNoToAll) FState = TState::KeepAll;
    return answer;
}

}  // namespace qv
