#pragma once
// The copy worker: writes package icons as files into a folder, asking its host before an
// existing file is replaced. A symbolic link counts as a file whatever it points at: a Yes
// removes the link, and the new file is never written through one.
#include <string>
#include <vector>

#include "runtime/TIconCopyHost.h"

namespace qv {

class TQVIcon;

// One icon to write: its item number, the icon, its name as text (for the questions) and as
// file-system bytes.
struct TIconCopyItem {
    int Index = 0;
    TQVIcon* Icon = nullptr;
    std::u16string Name;
    std::string FileName;
};

class TIconCopier {
public:
    explicit TIconCopier(TIconCopyHost& host) : FHost(host) {}

    // Writes the items, in their order, into folder (file-system bytes ending in a delimiter) out
    // of itemCount items in all; returns the paths written. Nothing is reported when itemCount is
    // 0. A file name that is not one plain file name is never written: it fails (EFCreateError)
    // as a file that cannot be created would.
    std::vector<std::string> CopyIconsTo(const std::string& folder, int itemCount,
                                         const std::vector<TIconCopyItem>& items);

private:
    // The overwrite questions: asked for every existing file until an answer "to all".
    enum class TState { Ask, ReplaceAll, KeepAll };
    enum class TStep { Write, Skip, Stop };

    TStep ExistingFile(const TIconCopyItem& item, const std::string& path);
    TMessageResult Answer(const std::u16string& name);

    TIconCopyHost& FHost;
    TState FState = TState::Ask;
};

}  // namespace qv
