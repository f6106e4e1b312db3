/*
 * Reads the FileVersion text from a version block and splits it into four numbers; InitAppVersion
 * resets AppVersion first, so a failed read leaves zeros and empty text.
 */
#include "common/version.h"

#include <algorithm>

#include "common/TVersionBlock.h"
#include "platform/text/CodePage.h"
#include "platform/text/Numbers.h"

namespace qv {

TVersion AppVersion;

const char* const kAppVersionQuery = "StringFileInfo\\041103A4\\FileVersion";

TVersion ParseVersionText(const std::string& text) {
    TVersion version;
    version.Text = text;
    int32_t* const parts[] = {&version.Major, &version.Minor, &version.Release, &version.Build};
    size_t start = 0;
    for (int32_t* part : parts) {
        // For "1.2", Major comes from "1" (dot at 1) and Minor from "2" (dot at size 3). Then
        // start is 4, which is past the end, so Release and Build stay 0. In "1..3" the empty
        // middle part fails to parse and gives 0.
        if (start > text.size()) break;
        const size_t dot = std::min(text.find('.', start), text.size());
        if (!TryStrToInt(std::string_view(text).substr(start, dot - start), *part)) *part = 0;
        start = dot + 1;
    }
    return version;
}

bool ReadFileVersion(const uint8_t* data, size_t size, TVersion& version) {
    TVersionBlock block;
    std::u16string text;
    if (!block.Parse(data, size) || !block.QueryString(kAppVersionQuery, text)) return false;
    version = ParseVersionText(UnicodeToAnsi(text));
    return true;
}

void InitAppVersion(const uint8_t* data, size_t size) {
    // AppVersion is reset before the read, because ReadFileVersion can fail partway and leave it
    // untouched.
    AppVersion = TVersion();
    ReadFileVersion(data, size, AppVersion);
}

}  // namespace qv
