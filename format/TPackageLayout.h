#pragma once
// The resources a package carries on top of the runtime: their types, names and languages, and
// how their texts are encoded. The compiler writes exactly these; the viewer and the tools read them.
#include <cstdint>
#include <string>

#include "platform/io/Bytes.h"
#include "platform/res/TResourceCheckIndex.h"

namespace qv {

class TPackageLayout {
public:
    static constexpr uint16_t LangNeutral = 0;
    static constexpr uint16_t LangEnglishUS = 1033;
    static constexpr uint16_t LangJapanese = 1041;

    // Raw data (type 10), neutral language.
    static constexpr const char* kRuntime = "ICONPACKBINARY";  // in the compiler library only
    static constexpr const char* kRuntimeWin64 = "ICONPACKBINARYWIN64";  // the Windows runtime, likewise
    // The runtime a package written to outputPath starts from: the Windows one for a ".exe" (in
    // any case), else the Linux one.
    static const char* RuntimeFor(const std::string& outputPath);
    static constexpr const char* kInfo = "ICONPACKINFO";       // ANSI lines, each ending in CR LF
    static constexpr const char* kLanguageList = "ICONPACKLANG";
    static constexpr const char* kBanner = "BANNERIMAGE";      // the banner file's bytes
    // The size and CRC-32 of every resource the compiler writes (platform/res/TResourceCheckIndex).
    static constexpr const char* kCheckIndex = TResourceCheckIndex::kName;
    static std::string LanguageSys(int64_t language);           // "LANG%d_SYS"
    static std::string LanguageReadme(int64_t language);        // "LANG%d_README"
    // The version block (type 16) under identifier 1, in English (United States).
    static constexpr uint16_t kVersionId = 1;
    // Icon groups (type 14), Japanese, their images numbered by one counter from 1.
    static constexpr const char* kMainIcon = "MAINICON";
    static std::string Icon(int64_t index);                     // "_ICONPACK%d"

    // The language list and each language's texts: U+FEFF and the text in UTF-16LE, no
    // terminating zero.
    static Bytes EncodeUnicodeText(const std::u16string& text);
};

}  // namespace qv
