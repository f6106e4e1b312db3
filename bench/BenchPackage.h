#pragma once
// A package of many icons, built by the compiler library (and compressed, when asked) into a test
// project's folder of its own.
#include <string>
#include <vector>

#include "compiler/QuorcompExports.h"
#include "platform/os/FileIO.h"
#include "tests/support/TestProject.h"

namespace qv::bench {

// A project of the icons i0.ico ... in iconFolder, copied into its icon folder.
inline void WriteIconsFrom(qv::test::TestProject& project, const std::string& iconFolder, int icons) {
    project.WriteDefault();
    std::vector<std::string> names;
    for (int i = 0; i < icons; ++i) {
        names.push_back("i" + std::to_string(i) + ".ico");
        project.WriteFile("icon/" + names.back(), ReadWholeFile(iconFolder + names.back()));
    }
    project.WriteInfo(qv::test::TestProject::InfoLinesForIcons(names));
}

struct TBenchPackage {
    qv::test::TestProject project;
    std::string path;
    bool built = false;
    // name: the package's file name; its extension chooses the kind of package. The icons are
    // copies of the five-image test icon, or those of iconFolder when one is given.
    TBenchPackage(int icons, const std::string& name, bool compressed = false, const std::string& iconFolder = {}) {
        if (iconFolder.empty())
            project.WriteManyIcons(icons, qv::test::TestProject::Fixture("five.ico"));
        else
            WriteIconsFrom(project, iconFolder, icons);
        path = project.Path(name);
        built = CompilePackage(project.ProjectPath().c_str(), path.c_str(), 0) == 0 &&
                (!compressed || CompressPackage(path.c_str(), path.c_str(), 0) == 0);
    }
};

}  // namespace qv::bench
