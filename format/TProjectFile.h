#pragma once
// The project file (".ipp"): the keys of its one section, read once by the builder and the
// compiler alike. Both look keys up by the same INI rules; they differ only in a file that
// cannot be read, which the builder opens as an empty project and the compiler refuses.
#include <string>

#include "platform/text/TIniDocument.h"

namespace qv {

class TProjectFile {
public:
    static constexpr const char* kInfo = "iconpackinfo";
    static constexpr const char* kLanguageList = "iconpacklang";
    static constexpr const char* kIconDir = "iconsrcdir";
    static constexpr const char* kMainIcon = "mainicon";
    static constexpr const char* kOutputDir = "outputdir";
    static constexpr const char* kVersionInfo = "versioninfo";
    static constexpr const char* kBanner = "bannerimage";

    // The compiler's reading: the whole file once, as a regular file; throws when it cannot be
    // read (a pipe or device named as the project included).
    static TProjectFile Read(const std::string& path);
    // The builder's reading: a file that cannot be opened reads as one without keys.
    static TProjectFile ReadOrEmpty(const std::string& path);

    // The key's value; "" when the key is not there.
    std::string Value(const char* key) const;

private:
    TIniDocument FDocument;
};

}  // namespace qv
