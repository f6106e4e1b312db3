/*
 * Builds the resource names and encodings that TPackageLayout declares. It makes the
 * language-numbered text names and the numbered icon names, picks the runtime resource from the
 * output path's extension, and encodes text as UTF-16LE behind a byte-order mark.
 */
#include "format/TPackageLayout.h"

#include "common/PathEdit.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"

namespace qv {

std::string TPackageLayout::LanguageSys(int64_t language) { return "LANG" + std::to_string(language) + "_SYS"; }

std::string TPackageLayout::LanguageReadme(int64_t language) {
    return "LANG" + std::to_string(language) + "_README";
}

// The extension is compared without regard to case. "Pack.EXE" gives the Windows runtime, while
// "Pack.bin", or a path with no extension, gives kRuntime.
const char* TPackageLayout::RuntimeFor(const std::string& outputPath) {
    return SameTextIgnoreCase(std::string_view(ExtractFileExt(outputPath)), std::string_view(".exe")) ? kRuntimeWin64
                                                                                                       : kRuntime;
}

std::string TPackageLayout::Icon(int64_t index) { return "_ICONPACK" + std::to_string(index); }

Bytes TPackageLayout::EncodeUnicodeText(const std::u16string& text) {
    // These two bytes are U+FEFF in little-endian order. The reserve counts 2 bytes per UTF-16
    // unit plus 2 for the mark, so "ab" gives 6 bytes.
    Bytes data{0xFF, 0xFE};
    data.reserve(2 * (text.size() + 1));
    AppendUtf16LE(text, data);
    return data;
}

}  // namespace qv
