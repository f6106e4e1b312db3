/*
 * Read feeds the lines in order to ReadLine. ReadLine sets the field of each known name and passes
 * any other line to ReadIconName. Reading stops early once ReadIconName returns false. A
 * conversion error throws out of Read and keeps the fields set by earlier lines. "iconcount" must
 * come before the icon names it counts, and the names must come in index order.
 */
#include "format/TPackageInfo.h"

#include "format/IconCount.h"
#include "format/NameValue.h"
#include "format/StrConvert.h"

namespace qv {

void TPackageInfo::Read(const TAnsiStringList& lines, const TAgreeButtonEvent& onAgreeButton) {
    for (const std::string& line : lines.Lines())
        if (!ReadLine(line, onAgreeButton)) return;
}

bool TPackageInfo::ReadLine(const std::string& line, const TAgreeButtonEvent& onAgreeButton) {
    std::string name, value;
    SplitNameValue(line, name, value);
    if (name == "packname") {
        FPackName = value;
    } else if (name == "agreebutton") {
        FAgreeButton = StrToBool(value);
        // The callback gets the value as soon as it is read, before any later line.
        if (onAgreeButton) onAgreeButton(*FAgreeButton);
    } else if (name == "bannerurl") {
        FBannerUrl = value;
        // Only a non-empty URL sets the hand cursor; a later empty URL does not clear it.
        if (!value.empty()) FBannerHandCursor = true;
    } else if (name == "showiconbit") {
        FShowIconBit = static_cast<uint16_t>(StrToInt(value));
    } else if (name == "showiconwidth") {
        // The cast keeps the low 8 bits: 300 becomes 44.
        FShowIconWidth = static_cast<uint8_t>(StrToInt(value));
    } else if (name == "showiconheight") {
        FShowIconHeight = static_cast<uint8_t>(StrToInt(value));
    } else if (name == kIconCountName) {
        const std::optional<int32_t> count = ParseIconCount(value);
        // An unparsable count throws the same error StrToInt would.
        if (!count) ThrowNotAnInteger(value);
        FIconCount = *count;
    } else {
        return ReadIconName(name, value);
    }
    return true;
}

bool TPackageInfo::ReadIconName(const std::string& name, const std::string& value) {
    // With no positive count yet, icon names are ignored and reading goes on.
    if (FIconCount <= 0) return true;
    // A later "iconcount" may have lowered the count below the names already held.
    if (FIconNames.Count() >= FIconCount) return false;
    // Only the name for the next index is taken. With two names held, "iconname2" is added and
    // "iconname3" is ignored.
    if (name == IconNameKey(FIconNames.Count())) FIconNames.Add(value);
    return true;
}

}  // namespace qv
