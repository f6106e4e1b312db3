#pragma once
// The mark inside a temporary drag folder naming the process that made it. A package removes its
// drag folders when it ends; one that was killed cannot, so every start removes the folders that
// earlier runs of the same user left behind: folders it owns, directly inside the temporary
// folder, whose mark names a process that no longer runs.
#include <string>

namespace qv {

class TDragFolderMark {
public:
    static constexpr const char* kFileName = ".quorvex-drag";

    // Writes this process's mark into the folder; false when it cannot.
    static bool Write(const std::string& folder);
    // Removes the left-behind drag folders directly inside parent; returns how many went.
    static int RemoveLeftBehind(const std::string& parent);

private:
    static bool IsLeftBehind(const std::string& folder);
};

}  // namespace qv
