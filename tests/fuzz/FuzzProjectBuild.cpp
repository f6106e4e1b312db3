// A whole project built from fuzzed files: the input is split at every "\n--\n" into the project
// file, the info file, the language list, two languages' texts, the version block, the banner and
// three icons, written into a fresh project folder. The build gets a small stand-in runtime and
// its output path inside that folder. Whatever the files say, the build returns one of its codes,
// leaves no temporary file, and never carries the file beside the project folder (which the seeds
// name through "../") into a package.
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "compiler/TPackageCompiler.h"
#include "platform/os/FileIO.h"
#include "platform/res/TModuleResources.h"

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"demo.ipp",           "demo_iconpackinfo.txt", "demo_iconpacklang.txt",
                              "demo_lang0_sys.txt", "demo_lang0_readme.txt", "demo_lang1_sys.txt",
                              "demo_lang1_readme.txt", "demo_versioninfo.bin", "demo_bannerimage.png",
                              "mainicon.ico",       "icon/a.ico",            "b.ico"};
const std::string_view kSecret = "QV-OUTSIDE-THE-PROJECT";

struct TPlaces {
    std::string root, project;
    TPlaces() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qvfuzzXXXXXX";
        if (!::mkdtemp(&pattern[0])) std::abort();
        root = pattern;
        project = root + "/proj/";
        qv::WriteWholeFile(root + "/secret.bin", qv::Bytes(kSecret.begin(), kSecret.end()));
    }
    ~TPlaces() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

bool Contains(const qv::Bytes& data, std::string_view what) {
    return std::search(data.begin(), data.end(), what.begin(), what.end()) != data.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TPlaces places;
    fs::remove_all(places.project);
    fs::create_directories(places.project + "icon");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    for (const char* name : kFiles) {
        if (at > input.size()) break;
        const size_t end = std::min(input.find("\n--\n", at), input.size());
        const std::string_view part = input.substr(at, end - at);
        qv::WriteWholeFile(places.project + name, reinterpret_cast<const uint8_t*>(part.data()), part.size());
        at = end + 4;
    }

    static const uint8_t kRuntime[] = {0x7F, 'E', 'L', 'F'};
    qv::TPackageCompiler compiler(kRuntime, sizeof kRuntime);
    const std::string output = places.project + "out.run";
    const int32_t code = compiler.Compile(places.project + "demo.ipp", output);
    if (code != 0 && code != 1 && code != 2 && code != 4 && code != 8 && code != 16 && code != 32 && code != 255)
        __builtin_trap();
    for (const auto& entry : fs::recursive_directory_iterator(places.project))
        if (entry.path().filename().string().rfind(".qv", 0) == 0) __builtin_trap();
    if (code == 0) {
        // Only the file outside can have put its text there, unless the input holds it itself.
        if (Contains(qv::ReadWholeFile(output), kSecret) && input.find(kSecret) == std::string_view::npos)
            __builtin_trap();
        if (qv::TModuleResources::FromFile(output).Overlay().empty()) __builtin_trap();
    } else if (qv::FileExists(output)) {
        __builtin_trap();  // a failed build leaves no package
    }
    return 0;
}
