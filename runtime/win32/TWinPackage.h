#pragma once
// What the Windows viewer reads of its own package, by the Linux viewer's rules (format/): the
// information, the language list, the icons, each language's texts. Every read throws on a
// missing or damaged resource; the window reports it and keeps what was read before.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "format/TPackageInfo.h"
#include "icon/TQVIcon.h"
#include "platform/res/TResView.h"
#include "platform/text/TUnicodeStringList.h"

namespace qv {

class TWinPackage {
public:
    using TAgreeEvent = std::function<void(bool agreeStep)>;

    // The information; the agree event fires as its line is read.
    void ReadInfo(const TAgreeEvent& onAgree);
    void ReadLanguages();
    // The icons one by one; the first group that is missing or damaged ends the list (and
    // throws), keeping the icons read before it. Icons that fail their check are left out, and
    // named in what it throws once the others are read.
    void ReadIcons();

    const TPackageInfo& Info() const { return FInfo; }
    const std::vector<std::u16string>& Languages() const { return FLanguages; }
    int IconCount() const { return int(FIcons.size()); }
    // The icons read that have a name: those before the first whose number has none.
    int IconNameCount() const;
    TQVIcon& Icon(int index) const { return *FIcons.at(size_t(index)); }
    // The name of icon index of those read, as text and as a file name (UTF-8).
    std::u16string IconName(int index) const;
    std::string IconFileName(int index) const;
    // The banner resource's bytes; null when the package has none.
    const TResView* Banner() const;

    // The read-me of language n, its lines joined with CR LF; throws when it cannot be read.
    static std::u16string Readme(int language);
    // The name=value texts of language n.
    static TUnicodeStringList LanguageTexts(int language);

private:
    TPackageInfo FInfo;
    std::vector<std::u16string> FLanguages;
    std::vector<std::unique_ptr<TQVIcon>> FIcons;
    std::vector<int> FNumbers;  // the package's number of each icon read
};

}  // namespace qv
