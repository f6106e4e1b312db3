#include "compiler/TPackageCompressor.h"

#include <set>
#include <unordered_set>

#include "common/TMessageDlgLayout.h"
#include "compiler/TPackageOutput.h"
#include "format/TPackageLayout.h"
#include "icon/IconRecords.h"
#include "platform/io/TLeReader.h"
#include "platform/os/TFileImage.h"
#include "platform/res/EResFormatError.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/TCompressedSetWriter.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TPeImage.h"
#include "platform/res/TResKey.h"
#include "platform/res/TResourceWriter.h"

namespace qv {
namespace {

constexpr uint16_t KManifest = 24;

bool IsIcon(const ResHeader& r) { return r.type == ResId::Number(RT_ICON) || r.type == ResId::Number(RT_GROUP_ICON); }

// The icon resources that "MAINICON" names: the system reads them for the program's icon.
std::set<uint16_t> MainIconImages(const std::vector<ResEntry>& records) {
    std::set<uint16_t> ids;
    for (const ResEntry& r : records) {
        if (r.type != ResId::Number(RT_GROUP_ICON) || r.name != ResId::Name(TPackageLayout::kMainIcon)) continue;
        TLeReader group(r.data.data(), r.data.size(), "MAINICON");
        group.Skip(4, "icon directory");
        const uint16_t count = group.ReadU16("icon count");
        for (uint16_t i = 0; i < count; ++i)
            ids.insert(TGroupIconDirEntry::Decode(group.ReadBytes(TGroupIconDirEntry::kSize, "icon entry")).Id);
    }
    return ids;
}

// The message dialog's pictures, which the Windows runtime reads through the system by name.
bool IsMessagePicture(const ResHeader& r) {
    if (r.type != ResId::Number(kMessagePictureResourceType)) return false;
    for (const char* name : kMessagePictureResources)
        if (r.name == ResId::Name(name)) return true;
    return false;
}

// What the system of a Windows package reads itself, or what the caller wants left as it is.
class TPlainRule {
public:
    TPlainRule(const std::vector<ResEntry>& records, bool windows, bool keepIcons)
        : FWindows(windows), FKeepIcons(keepIcons) {
        if (windows) FMainImages = MainIconImages(records);
    }

    bool operator()(const ResEntry& r) const {
        if (!TCompressedSetWriter::Fits(r.data.size()) || (FKeepIcons && IsIcon(r))) return true;
        if (!FWindows) return false;
        if (r.type == ResId::Number(RT_VERSION) || r.type == ResId::Number(KManifest) || IsMessagePicture(r)) return true;
        if (r.type == ResId::Number(RT_GROUP_ICON)) return r.name == ResId::Name(TPackageLayout::kMainIcon);
        return r.type == ResId::Number(RT_ICON) && r.name.IsNumber() && FMainImages.count(r.name.AsNumber()) > 0;
    }

private:
    bool FWindows;
    bool FKeepIcons;
    std::set<uint16_t> FMainImages;
};

// The records as the program holds them, a compressed set's parts included.
std::vector<TResView> RawRecords(const TFileImage& image, bool windows) {
    if (windows) return TPeImage(image.Data(), image.Size()).Resources();
    return TOverlay::ReadViews(image.Data(), image.Size()).views;
}

}  // namespace

void TPackageCompressor::Compress(const std::string& input, const std::string& output, bool keepIcons) {
    const std::shared_ptr<const TFileImage> image = TFileImage::Read(input);
    const TModuleResources resources = TModuleResources::FromImage(image->Data(), image->Size());
    if (!resources.Problems().empty()) throw EResFormatError(input + ": " + resources.Problems().front());
    const bool windows = TPeImage::HasPeSignature(image->Data(), image->Size());
    // A Linux package's own resources are its overlay; the section holds the runtime's.
    const std::vector<ResEntry>& records = windows ? resources.BuiltIn() : resources.Overlay();
    const TPlainRule staysPlain(records, windows, keepIcons);

    TPackageOutput out(output);
    out.Create(image->Data(), image->Size());
    TResourceWriter& writer = out.Resources();
    // What the program holds plain stays as it is, header fields and all.
    std::unordered_set<TResKey, TResKey::Hash> inProgram;
    for (const TResView& raw : RawRecords(*image, windows)) {
        if (TCompressedSet::IsPart(raw))
            writer.Remove(raw.type, raw.name, raw.language);
        else
            inProgram.insert(TResKey{raw.type, raw.name, raw.language});
    }
    TCompressedSetWriter set(keepIcons ? TCompressedSet::KIconsKept : 0);
    // The first record of a key is the one lookups find; a later one (a set's older copy of a
    // resource added since) is dropped.
    std::unordered_set<TResKey, TResKey::Hash> seen;
    for (const ResEntry& r : records) {
        const TResKey key{r.type, r.name, r.language};
        if (!seen.insert(key).second) continue;
        if (staysPlain(r)) {
            if (!inProgram.count(key)) writer.Add(r.type, r.name, r.language, r.data.data(), r.data.size());
            continue;
        }
        set.Add(r, r.data.data(), r.data.size());
        writer.Remove(r.type, r.name, r.language);
    }
    TCompressedSetWriter::TParts parts = set.Finish();
    writer.Add(ResId::Number(RT_RCDATA), ResId::Name(TCompressedSet::KIndexName), 0, std::move(parts.index));
    for (size_t b = 0; b < parts.blocks.size(); ++b)
        writer.Add(ResId::Number(RT_RCDATA), ResId::Name(TCompressedSet::BlockName(b)), 0, std::move(parts.blocks[b]));
    out.Commit();
}

}  // namespace qv
