#include "runtime/win32/TWinPackage.h"

#include <algorithm>

#include "format/TPackageLayout.h"
#include "platform/Errors.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/ResId.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TModuleResources.h"
#include "platform/text/CodePage.h"
#include "platform/text/TAnsiStringList.h"
#include "runtime/PackageResources.h"

namespace qv {

void TWinPackage::ReadInfo(const TAgreeEvent& onAgree) {
    TAnsiStringList lines;
    lines.LoadFromStream(*OpenPackageResource(TPackageLayout::kInfo));
    FInfo.Read(lines, onAgree);
}

void TWinPackage::ReadLanguages() {
    const TUnicodeStringList languages = ReadUnicodeResource(TPackageLayout::kLanguageList);
    FLanguages = languages.Lines();
}

void TWinPackage::ReadIcons() {
    // Containers are made one by one as their groups are read, so a damaged count allocates
    // nothing up front: the first group that is missing ends the list. An icon that fails its
    // check is left out, and named once the others are in.
    std::string damaged;
    for (int i = 0; i < FInfo.FIconCount; ++i) {
        auto icon = std::make_unique<TQVIcon>();
        try {
            icon->LoadFromResourceName(TPackageLayout::Icon(i));
        } catch (const EResDamaged& e) {
            damaged += std::string(damaged.empty() ? "" : "\n") + e.what();
            continue;
        }
        FIcons.push_back(std::move(icon));
        FNumbers.push_back(i);
    }
    if (!damaged.empty()) throw EQVError(damaged);
}

int TWinPackage::IconNameCount() const {
    return int(std::lower_bound(FNumbers.begin(), FNumbers.end(), FInfo.FIconNames.Count()) - FNumbers.begin());
}

std::u16string TWinPackage::IconName(int index) const {
    const int number = size_t(index) < FNumbers.size() ? FNumbers[size_t(index)] : index;
    return AnsiToUnicode(FInfo.FIconNames[size_t(number)]);
}

std::string TWinPackage::IconFileName(int index) const { return UnicodeToUtf8(IconName(index)); }

const TResView* TWinPackage::Banner() const {
    return TModuleResources::Self().FindView(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::kBanner));
}

std::u16string TWinPackage::Readme(int language) {
    const TUnicodeStringList lines = ReadUnicodeResource(TPackageLayout::LanguageReadme(language));
    std::u16string text;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0) text += u"\r\n";
        text += lines[i];
    }
    return text;
}

TUnicodeStringList TWinPackage::LanguageTexts(int language) {
    return ReadUnicodeResource(TPackageLayout::LanguageSys(language));
}

}  // namespace qv
