#pragma once
// A package of many copies of the five-image test icon, built by the compiler library (and
// compressed, when asked) into a test project's folder of its own.
#include <string>

#include "compiler/QuorcompExports.h"
#include "tests/support/TestProject.h"

namespace qv::bench {

struct TBenchPackage {
    qv::test::TestProject project;
    std::string path;
    bool built = false;
    // name: the package's file name; its extension chooses the kind of package.
    TBenchPackage(int icons, const std::string& name, bool compressed = false) {
        project.WriteManyIcons(icons, qv::test::TestProject::Fixture("five.ico"));
        path = project.Path(name);
        built = CompilePackage(project.ProjectPath().c_str(), path.c_str(), 0) == 0 &&
                (!compressed || CompressPackage(path.c_str(), path.c_str(), 0) == 0);
    }
};

}  // namespace qv::bench
