// TQVIcon::LoadFromResourceName on its own, so that programs which only read icon files and
// streams do not pull in the module resource layer.
#include "icon/TQVIcon.h"

#include "platform/Errors.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/ResId.h"
#include "platform/io/TByteSpanStream.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TResourceCheckIndex.h"

namespace qv {
namespace {

constexpr uint16_t kIconResourceType = 3;
constexpr uint16_t kGroupIconResourceType = 14;

}  // namespace

TQVIcon::TLoaded TQVIcon::ReadFromResources(const TModuleResources& resources, const std::string& name) {
    const TSharedBytes groupBytes = resources.Data(ResId::Number(kGroupIconResourceType), ResId::Name(name));
    TByteSpanStream group(groupBytes.data(), groupBytes.size());
    TLoaded loaded;
    loaded.Header = ReadIconDir(group);
    // Read before anything is reserved: a count the group does not hold fails here.
    const Bytes entries = ReadBytes(group, uint64_t(loaded.Header.Count) * TGroupIconDirEntry::kSize);
    loaded.Directory.reserve(loaded.Header.Count);
    for (size_t i = 0; i < loaded.Header.Count; ++i) {
        const TGroupIconDirEntry g = TGroupIconDirEntry::Decode(entries.data() + i * TGroupIconDirEntry::kSize);
        TIconDirEntry entry = g.Entry;
        entry.ImageOffset = g.Id;  // the identifier takes the offset's place until the next save
        loaded.Directory.push_back(entry);
    }
    // The images stay inside the resources' bytes and are read when first used: a start that
    // opens every icon reads its groups alone. A missing one is known from the lookups already.
    std::vector<uint16_t> ids;
    for (const TIconDirEntry& entry : loaded.Directory) {
        ids.push_back(uint16_t(entry.ImageOffset));
        if (!resources.Has(ResId::Number(kIconResourceType), ResId::Number(ids.back())))
            throw EResNotFound(TResourceCheckIndex::PartName(ResId::Number(kIconResourceType), ResId::Number(ids.back())));
    }
    loaded.Images.resize(loaded.Directory.size());
    loaded.ReadImage = [source = resources, directory = loaded.Directory](size_t image) {
        return ReadResourceImage(source, directory[image]);
    };
    loaded.CheckImage = [source = resources, ids = std::move(ids)](size_t image) {
        source.Check(ResId::Number(kIconResourceType), ResId::Number(ids[image]));
    };
    return loaded;
}

TIconImage TQVIcon::ReadResourceImage(const TModuleResources& resources, const TIconDirEntry& entry) {
    const ResId type = ResId::Number(kIconResourceType), name = ResId::Number(uint16_t(entry.ImageOffset));
    // A block that does not inflate names itself here.
    const TSharedBytes bytes = resources.DataUnchecked(type, name);
    try {
        return ImageIn(bytes, entry);
    } catch (...) {
        throw EResDamaged(TResourceCheckIndex::PartName(type, name), "holds less than its image needs");
    }
}

void TQVIcon::LoadFromResourceName(const std::string& name) { LoadFromResourceName(TModuleResources::Self(), name); }

void TQVIcon::LoadFromResourceName(const TModuleResources& resources, const std::string& name) {
    LoadGuarded([&resources, &name] { return ReadFromResources(resources, name); });
}

}  // namespace qv
