/*
 * Every resource passes through one of the two private Add overloads, which record its type, name,
 * language and bytes in the check index and then hand it to the resource writer. The public adders
 * only fix the type, name and language for each kind of resource. AddIconGroup takes image
 * identifiers from a counter kept across calls, so images of different groups never share one.
 * AddCheckIndex writes the encoded index straight to the writer, so it covers only the resources
 * added before it.
 */
#include "compiler/TPackageResources.h"

#include <utility>

#include "format/TPackageLayout.h"
#include "icon/TQVIcon.h"
#include "platform/Errors.h"
#include "platform/res/ResId.h"
#include "platform/res/ResTypes.h"
#include "platform/io/TMemoryStream.h"
#include "platform/res/TResourceWriter.h"

namespace qv {

void TPackageResources::Add(const ResId& type, const ResId& name, uint16_t language, Bytes&& data) {
    // The check is recorded before the move, while data still holds the bytes.
    FChecks.Add(type, name, language, data.data(), data.size());
    FOut.Add(type, name, language, std::move(data));
}

void TPackageResources::Add(const ResId& type, const ResId& name, uint16_t language, const uint8_t* data,
                            size_t size) {
    FChecks.Add(type, name, language, data, size);
    FOut.Add(type, name, language, data, size);
}

void TPackageResources::AddCheckIndex() {
    // This goes to FOut directly, not through Add, so the index never lists itself. A resource
    // added after this call is missing from it.
    FOut.Add(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::kCheckIndex), TPackageLayout::LangNeutral,
             FChecks.Encode());
}

void TPackageResources::AddInfo(const std::string& infoText) {
    // The text's bytes as they stand, with no terminator.
    Add(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::kInfo), TPackageLayout::LangNeutral,
                   reinterpret_cast<const uint8_t*>(infoText.data()), infoText.size());
}

void TPackageResources::AddUnicodeText(const std::string& name, const std::u16string& text) {
    Add(ResId::Number(RT_RCDATA), ResId::Name(name), TPackageLayout::LangNeutral, TPackageLayout::EncodeUnicodeText(text));
}

void TPackageResources::AddVersion(const Bytes& versionBlock) {
    Add(ResId::Number(RT_VERSION), ResId::Number(TPackageLayout::kVersionId), TPackageLayout::LangEnglishUS, versionBlock.data(),
                   versionBlock.size());
}

void TPackageResources::AddBanner(const Bytes& png) {
    Add(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::kBanner), TPackageLayout::LangNeutral, png.data(),
             png.size());
}

void TPackageResources::AddIconGroup(const std::string& groupName, const TQVIcon& icon) {
    const int count = icon.Count();
    // A header followed by one fixed-size entry per image: three images take kSize plus three
    // entry sizes.
    Bytes group(TIconDir::kSize + TGroupIconDirEntry::kSize * static_cast<size_t>(count));
    icon.GetIconDir().Encode(group.data());
    for (int i = 0; i < count; ++i) {
        // A group entry holds a 16-bit identifier: a package cannot carry more image blocks.
        if (FNextIconId > 0xFFFF) throw EQVError("too many icon images for one package");
        const uint16_t id = static_cast<uint16_t>(FNextIconId++);
        // The entry as read from the icon file, not recomputed, with the identifier appended.
        TGroupIconDirEntry::FromEntry(icon.GetEntry(i), id)
            .Encode(group.data() + TIconDir::kSize + TGroupIconDirEntry::kSize * static_cast<size_t>(i));
        TMemoryStream image;
        icon.SaveImageToStream(image, i);
        // TakeData hands the stream's buffer to the moving Add.
        Add(ResId::Number(RT_ICON), ResId::Number(id), TPackageLayout::LangJapanese, image.TakeData());
    }
    // The group goes after its images, once every identifier in it is known.
    Add(ResId::Number(RT_GROUP_ICON), ResId::Name(groupName), TPackageLayout::LangJapanese, std::move(group));
}

}  // namespace qv
