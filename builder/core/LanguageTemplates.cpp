/*
 * Finds a language template's path and reads its text as UTF-16.
 */
#include "builder/core/LanguageTemplates.h"

#include <sys/stat.h>

#include "common/PathEdit.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/text/TUnicodeStringList.h"

namespace qv {

const char16_t kMissingTemplateText[] = u"fontname=Tahoma\r\nfontsize=9";

std::string ResolveTemplatePath(const std::string& name, const std::string& programDir) {
    // A name whose folder part is an existing folder is used as given; any other name is taken
    // relative to programDir.
    return DirectoryExists(ExtractFilePath(name)) ? name : programDir + name;
}

std::u16string ReadTemplateText(const std::string& path) {
    struct stat st {};
    // An existing path that is not a regular file, such as a folder, is refused here; a missing
    // path goes on to LoadFromFile.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw EFOpenError("Cannot open file \"" + path + "\". Not a regular file");
    TUnicodeStringList text;
    text.LoadFromFile(path);
    return text.Text();
}

}  // namespace qv
