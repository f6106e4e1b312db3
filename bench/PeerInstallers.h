#pragma once
// The installer builders a package's size is held against, run on a folder of icon files:
// makeself with gzip, and NSIS with its default zlib and with solid LZMA. Each reports the
// installer's size and how long it took, or that its tool is not installed.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/os/FileIO.h"

namespace qv::bench {

struct TInstaller {
    uint64_t bytes = 0;
    double seconds = 0;
};

inline bool ToolInstalled(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::optional<TInstaller> RunInstallerBuilder(const std::string& command, const std::string& output) {
    const auto start = Clock::now();
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return std::nullopt;
    return TInstaller{ReadWholeFile(output).size(), Seconds(start, Clock::now())};
}

// A self-extracting shell archive of the folder, gzip-compressed (makeself's own level).
inline std::optional<TInstaller> MakeselfGzip(const std::string& folder, const std::string& output) {
    if (!ToolInstalled("makeself")) return std::nullopt;
    return RunInstallerBuilder("makeself --gzip --quiet --nox11 '" + folder + "' '" + output + "' 'Icons' true", output);
}

// A Windows installer that puts the folder's .ico files into a folder of the user's; compressor
// is an NSIS SetCompressor argument ("zlib", "/SOLID lzma").
inline std::optional<TInstaller> NsisInstaller(const std::string& folder, const std::string& compressor,
                                               const std::string& output) {
    if (!ToolInstalled("makensis")) return std::nullopt;
    const std::string script = output + ".nsi";
    const std::string text = "SetCompressor " + compressor + "\nName \"Icons\"\nOutFile \"" + output +
                             "\"\nInstallDir \"$LOCALAPPDATA\\Icons\"\nRequestExecutionLevel user\nPage instfiles\n"
                             "Section\n  SetOutPath \"$INSTDIR\"\n  File \"" + folder + "*.ico\"\nSectionEnd\n";
    WriteWholeFile(script, Bytes(text.begin(), text.end()));
    return RunInstallerBuilder("makensis -V1 '" + script + "'", output);
}

}  // namespace qv::bench
