#pragma once
// Opens a project file set into the builder's project document. Whatever the files do not provide keeps the
// state of a new project, so a document never mixes two projects; the language selector always
// has a selected entry.
#include <string>

#include "format/TProjectFileNames.h"

namespace qv {

class TBuilderProject;
class TAnsiStringList;

class TProjectLoader {
public:
    explicit TProjectLoader(TBuilderProject& project) : P(project) {}

    // True when the whole set was read: the project then counts as saved and joins the recent
    // list. An open that ends early (no package information, no package icon, no languages)
    // or on an error leaves the project marked modified, with a status text saying so; one that
    // ended on an error still joins the recent list, as a completed open does.
    bool Load(const std::string& path);

private:
    enum class TOutcome { Complete, EndedEarly, Failed };

    // The values of the project file: companion files as paths in the project folder ("" for a
    // name that leaves it, so the file counts as missing), the icon folder and version file as
    // names with '\' read as the delimiter.
    struct TProjectKeys {
        std::string InfoFile, LanguagesFile, IconDir, MainIconFile, OutputDir, VersionInfo, BannerFile;
    };

    static TProjectKeys ReadProjectFile(const std::string& path);
    // The steps from the banner on; an error ends them.
    TOutcome ReadCompanions(const TProjectFileNames& names, const TProjectKeys& keys);
    void ReadBanner(const std::string& file);
    void ReadInfo(const TAnsiStringList& info);
    // Icons are looked for in the icon folder, then beside the project, as the compiler does; a
    // name that leaves the project folder is a missing icon.
    void ReadIcons(const TAnsiStringList& info, const std::string& folder, const std::string& iconFolder);
    void ReadPackageIcon(const std::string& file);
    bool ReadLanguages(const TProjectFileNames& names, const std::string& languageList);
    void EndIncomplete(TOutcome outcome, const std::string& path);

    TBuilderProject& P;
};

}  // namespace qv
