#pragma once
// A package of many copies of the five-image test icon, built by the compiler library (and
// compressed, when asked) into a test project's folder of its own.
#include <string>

#include "compiler/QuorcompExports.h"
#include "platform/io/TLeReader.h"
#include "platform/os/FileIO.h"
#include "tests/support/TestProject.h"

namespace qv::bench {

// Gives every copy of the icon pixels of its own: the low two bits of each byte after an image's
// header come from a generator seeded by the icon's number, so no two icons share their data, as
// no two icons of a real package do.
inline void MakeIconsDistinct(const qv::test::TestProject& project, int icons) {
    for (int i = 0; i < icons; ++i) {
        const std::string file = project.Path("icon/i" + std::to_string(i) + ".ico");
        Bytes icon = ReadWholeFile(file);
        uint32_t state = 2654435761u * uint32_t(i + 1);
        const uint16_t count = TLeReader::LoadU16(icon.data() + 4);
        for (uint16_t k = 0; k < count; ++k) {
            const uint8_t* entry = icon.data() + 6 + 16 * k;
            const uint32_t size = TLeReader::LoadU32(entry + 8), offset = TLeReader::LoadU32(entry + 12);
            for (uint32_t at = offset + 40; at < offset + size && at < icon.size(); ++at) {
                state = state * 1664525u + 1013904223u;
                icon[at] = uint8_t((icon[at] & 0xFC) | (state >> 30));
            }
        }
        WriteWholeFile(file, icon);
    }
}

struct TBenchPackage {
    qv::test::TestProject project;
    std::string path;
    bool built = false;
    // name: the package's file name; its extension chooses the kind of package.
    TBenchPackage(int icons, const std::string& name, bool compressed = false, bool distinct = false) {
        project.WriteManyIcons(icons, qv::test::TestProject::Fixture("five.ico"));
        if (distinct) MakeIconsDistinct(project, icons);
        path = project.Path(name);
        built = CompilePackage(project.ProjectPath().c_str(), path.c_str(), 0) == 0 &&
                (!compressed || CompressPackage(path.c_str(), path.c_str(), 0) == 0);
    }
};

}  // namespace qv::bench
