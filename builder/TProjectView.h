#pragma once
// What the builder's project document tells the window that shows it: the saved or modified
// state for the title and status bar, status texts, a project that joins the recent list, and
// the file the package icon was read from.
#include <QString>

#include <string>

namespace qv {

class TProjectView {
public:
    virtual ~TProjectView() = default;

    // The title and status for the project at path: saved, or with changes not saved.
    virtual void ShowProjectState(const std::string& path, bool modified) = 0;
    virtual void ShowStatus(const QString& text) = 0;
    // A project opened, or saved under its own path: it joins the recent list.
    virtual void ProjectPlaced(const std::string& path) = 0;
    // The package icon was read from this file; the package icon dialog offers it next.
    virtual void PackageIconRead(const std::string& file) = 0;
};

}  // namespace qv
