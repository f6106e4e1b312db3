#pragma once
// The files builds put into the user's private temporary folder: the temporary copy of a
// modified project and a package built beside it. The files an earlier build used and the
// latest one did not are removed when the latest one has kept its own, and all of them when the
// builder ends. Only files inside the private folder are ever removed.
#include <string>
#include <vector>

namespace qv {

class TTemporaryBuildFiles {
public:
    TTemporaryBuildFiles() = default;
    ~TTemporaryBuildFiles();
    TTemporaryBuildFiles(const TTemporaryBuildFiles&) = delete;
    TTemporaryBuildFiles& operator=(const TTemporaryBuildFiles&) = delete;

    // The private folder (MakePrivateTempFolder), kept for the whole run while it stays private;
    // "" when none can be had.
    std::string Folder();
    // The files (and folders) the latest build used; those of the build before that are not
    // among them go.
    void Keep(const std::vector<std::string>& files);
    // Removes every kept file, the folders they leave empty and the private folder when empty.
    void RemoveAll();
    const std::vector<std::string>& Files() const { return FFiles; }

private:
    // The part of file after the private folder, when file lies inside it; "" otherwise.
    std::string InsideFolder(const std::string& file) const;
    void Remove(const std::string& file) const;

    std::string FFolder;
    std::vector<std::string> FFiles;
};

}  // namespace qv
