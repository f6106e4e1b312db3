#pragma once
// Writes the builder's project document as its file set. A save of the project itself
// moves the document to the new path and shows it saved; a temporary save (the build's copy)
// writes the same files and leaves the document's path, version file, modified state, title,
// banner and recent list as they were. An error ends the save where it happens: files written
// before stay, and the document is not shown as saved.
#include <string>
#include <vector>

#include "format/TProjectFileNames.h"
#include "icon/TQVIcon.h"

namespace qv {

class TBuilderProject;
class TAnsiStringList;
class TProjectFileWriter;

class TProjectSaver {
public:
    explicit TProjectSaver(TBuilderProject& project) : P(project) {}

    void Save(const std::string& path, bool temporary);
    // Every file the save wrote or kept, and its relative icon folder, as far as it got.
    const std::vector<std::string>& UsedFiles() const { return FUsed; }

private:
    // Remembers file among the files of the save and gives it back.
    std::string Used(const std::string& file);
    // "iconsrcdir": the icon folder field with a delimiter when it names a folder that exists
    // (an absolute one) or that exists or can be made in the project folder; empty otherwise,
    // and for a temporary save also when a relative folder leads out of the save's folder.
    std::string IconSourceDir(const std::string& folder, bool temporary) const;
    std::string WriteVersionFile(const TProjectFileNames& names, bool temporary);
    void WriteBanner(TProjectFileWriter& project, const TProjectFileNames& names, bool temporary);
    // refresh: icon files already in the target folder are rewritten (the copy a temporary save
    // makes of its own icons, which an earlier temporary save may have left with other pictures).
    TAnsiStringList PackageInfo(const std::string& folder, const std::string& iconDir, bool refresh);
    static void RefreshIconFile(TQVIcon& icon, const std::string& file);
    void WriteLanguages(const TProjectFileNames& names);

    TBuilderProject& P;
    std::vector<std::string> FUsed;
};

}  // namespace qv
