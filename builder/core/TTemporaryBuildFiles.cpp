/*
 * Tracks the files builds leave in the private temporary folder and removes them. Folder makes
 * that folder again whenever the old one stops being private. Keep swaps the tracked list,
 * removing earlier files that are no longer listed, and RemoveAll, which the destructor runs,
 * clears the list and then the folder.
 */
#include "builder/core/TTemporaryBuildFiles.h"

#include <unistd.h>

#include <unordered_set>

#include "common/PathEdit.h"
#include "platform/os/PrivateTempFolder.h"

namespace qv {

TTemporaryBuildFiles::~TTemporaryBuildFiles() { RemoveAll(); }

std::string TTemporaryBuildFiles::Folder() {
    // A folder that is no longer private is replaced, not reused.
    if (FFolder.empty() || !IsPrivateFolder(FFolder)) FFolder = MakePrivateTempFolder();
    return FFolder;
}

void TTemporaryBuildFiles::Keep(const std::vector<std::string>& files) {
    const std::unordered_set<std::string> kept(files.begin(), files.end());
    for (const std::string& file : FFiles)
        if (!kept.count(file)) Remove(file);
    FFiles.clear();
    for (const std::string& file : files)
        if (!InsideFolder(file).empty()) FFiles.push_back(file);
}

void TTemporaryBuildFiles::RemoveAll() {
    Keep({});
    // rmdir fails and leaves the folder whenever it still holds anything.
    if (!FFolder.empty()) ::rmdir(FFolder.c_str());
}

std::string TTemporaryBuildFiles::InsideFolder(const std::string& file) const {
    const std::string folder = FFolder.empty() ? std::string() : AppendBackslash(FFolder);
    // The file must be strictly longer than the folder path with its slash and start with it.
    if (folder.empty() || file.size() <= folder.size() || file.compare(0, folder.size(), folder) != 0)
        return std::string();
    // Only paths that stay below the folder as they are spelt.
    return ProjectFilePath(folder, file.substr(folder.size())) == file ? file.substr(folder.size()) : std::string();
}

void TTemporaryBuildFiles::Remove(const std::string& file) const {
    const std::string rest = InsideFolder(file);
    if (rest.empty() || !IsPrivateFolder(FFolder)) return;
    // A folder the copy made (its icon folder) goes once it is empty, also with its last file.
    if (::unlink(file.c_str()) != 0) ::rmdir(file.c_str());
    const std::string folder = AppendBackslash(FFolder);
    // Walks up the folders of the relative part, removing each empty one and stopping at the first
    // that is not empty.
    for (std::string dir = ExtractFileDir(rest); !dir.empty(); dir = ExtractFileDir(dir))
        if (::rmdir((folder + dir).c_str()) != 0) break;
}

}  // namespace qv
