// Loading an icon from the own module's icon group and icon resources: the resources are written
// as the overlay of a scratch file, and the own module is pointed at that file.
#include <gtest/gtest.h>

#include "IconTestFiles.h"
#include <unistd.h>

#include "platform/os/FileIO.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/TCompressedSetWriter.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TResStreamWriter.h"
#include "platform/res/TResourceUpdater.h"
#include "icon/TQVIcon.h"
#include "platform/io/TByteSpanStream.h"
#include "platform/io/TMemoryStream.h"

namespace qv {
namespace {

using test::MakeIconFile;
using test::MakePngTestImage;
using test::MakeTestImage;
using test::TTestImage;

// Makes `entries` the resources of the own module.
void InstallOwnModuleResources(const std::vector<ResEntry>& entries) {
    static const std::string path = "/tmp/qv-icon-resources-" + std::to_string(::getpid()) + ".bin";
    WriteWholeFile(path, Bytes{'M', 'Z'});
    auto update = TResourceUpdater::Begin(path);
    ASSERT_TRUE(update);
    for (const auto& e : entries) update->Update(e.type, e.name, 1041, e.data.data(), e.data.size());
    ASSERT_TRUE(update->End());
    TModuleResources::SetSelfFile(path);
}

ResEntry Resource(const ResId& type, const ResId& name, Bytes data) {
    ResEntry e;
    e.type = type;
    e.name = name;
    e.data = std::move(data);
    return e;
}

// A program whose overlay is the compressed set's parts.
Bytes CompressedOverlayFile(const TCompressedSetWriter::TParts& parts) {
    std::vector<ResEntry> stream = {Resource(ResId::Number(RT_RCDATA), ResId::Name(TCompressedSet::KIndexName), parts.index)};
    for (size_t b = 0; b < parts.blocks.size(); ++b)
        stream.push_back(Resource(ResId::Number(RT_RCDATA), ResId::Name(TCompressedSet::BlockName(b)), parts.blocks[b]));
    Bytes file = {'M', 'Z'};
    const Bytes written = TResStreamWriter::Write(stream);
    file.insert(file.end(), written.begin(), written.end());
    const Bytes trailer = TOverlay::Trailer(written.size(), true);
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

Bytes GroupData(const std::vector<TTestImage>& images, const std::vector<uint16_t>& ids) {
    Bytes data(TIconDir::kSize + images.size() * TGroupIconDirEntry::kSize);
    TIconDir dir;
    dir.Type = 1;
    dir.Count = uint16_t(images.size());
    dir.Encode(data.data());
    for (size_t i = 0; i < images.size(); ++i)
        TGroupIconDirEntry::FromEntry(images[i].Entry, ids[i]).Encode(data.data() + TIconDir::kSize + i * TGroupIconDirEntry::kSize);
    return data;
}

// The group "NAME" with the images under the identifiers given.
std::vector<ResEntry> IconResources(const std::string& name, const std::vector<TTestImage>& images,
                                    const std::vector<uint16_t>& ids) {
    std::vector<ResEntry> entries = {Resource(ResId::Number(14), ResId::Name(name), GroupData(images, ids))};
    for (size_t i = 0; i < images.size(); ++i)
        entries.push_back(Resource(ResId::Number(3), ResId::Number(ids[i]), images[i].Block));
    return entries;
}

const std::vector<TTestImage>& ThreeImages() {
    static const std::vector<TTestImage> images = {MakeTestImage(16, 16, 8, 1), MakePngTestImage(500),
                                                   MakeTestImage(32, 32, 32, 2)};
    return images;
}

void ExpectLoadFailsAndClears(const std::string& name) {
    TQVIcon icon;
    const Bytes file = MakeIconFile({MakeTestImage(16, 16, 4)});
    TByteSpanStream stream(file.data(), file.size());
    icon.LoadFromStream(stream);
    try {
        icon.LoadFromResourceName(name);
        ADD_FAILURE() << "loaded " << name;
    } catch (const EIconLoadError& e) {
        EXPECT_STREQ(e.what(), "アイコンの読み込みに失敗");
    }
    EXPECT_EQ(icon.Count(), 0);
}

TEST(TQVIconResourceTest, LoadsTheGroupAndItsIconResources) {
    const std::vector<uint16_t> ids = {7, 65535, 1};
    InstallOwnModuleResources(IconResources("MAINICON", ThreeImages(), ids));
    TQVIcon icon;
    icon.LoadFromResourceName("MAINICON");
    ASSERT_EQ(icon.Count(), 3);
    EXPECT_EQ(icon.GetIconDir().Type, 1);
    for (int i = 0; i < 3; ++i) {
        const TIconDirEntry e = icon.GetEntry(i);
        EXPECT_EQ(e.ImageOffset, ids[size_t(i)]);  // the identifier, high half 0
        EXPECT_EQ(e.BytesInRes, ThreeImages()[size_t(i)].Entry.BytesInRes);
        EXPECT_EQ(e.Width, ThreeImages()[size_t(i)].Entry.Width);
        TMemoryStream image;
        icon.SaveImageToStream(image, i);
        EXPECT_EQ(image.Data(), ThreeImages()[size_t(i)].Block);
    }
    EXPECT_TRUE(icon.IsPngImage(1));
    // Saved as a file it is the packed icon file of the same images.
    TMemoryStream file;
    icon.SaveToStream(file);
    EXPECT_EQ(file.Data(), MakeIconFile(ThreeImages()));
    EXPECT_EQ(icon.GetEntry(0).ImageOffset, 6u + 3 * 16);
}

TEST(TQVIconResourceTest, MissingResourcesFailTheLoadAndLeaveTheContainerEmpty) {
    const std::vector<uint16_t> ids = {1, 2, 3};
    std::vector<ResEntry> entries = IconResources("GOOD", ThreeImages(), ids);

    std::vector<ResEntry> missingIcon = entries;
    missingIcon.pop_back();
    InstallOwnModuleResources(missingIcon);
    ExpectLoadFailsAndClears("GOOD");
    ExpectLoadFailsAndClears("OTHER");

    std::vector<ResEntry> shortGroup = entries;
    shortGroup[0].data.pop_back();
    InstallOwnModuleResources(shortGroup);
    ExpectLoadFailsAndClears("GOOD");
}

// An image is read when it is first used: one shorter than its header or its group says is named
// then, by every use of it, and the icon's other images still serve.
TEST(TQVIconResourceTest, AShortImageIsNamedWhenFirstUsed) {
    const std::vector<uint16_t> ids = {1, 2, 3};
    const std::vector<ResEntry> entries = IconResources("GOOD", ThreeImages(), ids);
    struct {
        size_t record;  // the image's record, after the group
        size_t size;
    } cases[] = {{3, entries[3].data.size() - 1}, {2, 100}};  // a bitmap cut by a byte, a PNG cut short
    for (const auto& c : cases) {
        std::vector<ResEntry> cut = entries;
        cut[c.record].data.resize(c.size);
        InstallOwnModuleResources(cut);
        TQVIcon icon;
        icon.LoadFromResourceName("GOOD");
        ASSERT_EQ(icon.Count(), 3);
        const int image = int(c.record) - 1;
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                TMemoryStream out;
                icon.SaveImageToStream(out, image);
                ADD_FAILURE() << "a short image was written";
            } catch (const EResDamaged& e) {
                EXPECT_EQ(e.Part(), "ICON " + std::to_string(ids[size_t(image)]));
            }
        }
        TMemoryStream file;
        EXPECT_THROW(icon.SaveToStream(file), EResDamaged);
        TMemoryStream first;
        icon.SaveImageToStream(first, 0);
        EXPECT_EQ(first.Data(), ThreeImages()[0].Block);
    }
}

// A compressed set's blocks: opening icons inflates the block of their groups only, and using an
// image inflates the block that holds it.
TEST(TQVIconResourceTest, IconsFromACompressedSetInflateTheBlocksOfTheImagesUsed) {
    TCompressedSetWriter writer;
    std::vector<TTestImage> images;
    for (uint8_t k = 0; k < 8; ++k) {
        images.push_back(MakeTestImage(0, 0, 32, k));  // 256 x 256: four fill a block
        for (const ResEntry& e : IconResources("I" + std::to_string(k), {images.back()}, {uint16_t(k + 1)}))
            writer.Add(e, e.data.data(), e.data.size());
    }
    const Bytes file = CompressedOverlayFile(writer.Finish());
    const TModuleResources resources = TModuleResources::FromImage(file.data(), file.size());
    const std::shared_ptr<const TCompressedSet> set = resources.CompressedSet();
    ASSERT_TRUE(set);
    ASSERT_GE(set->BlockCount(), 3u);
    std::vector<TQVIcon> icons(images.size());
    for (size_t k = 0; k < icons.size(); ++k) icons[k].LoadFromResourceName(resources, "I" + std::to_string(k));
    EXPECT_EQ(set->InflatedBlocks(), 1u);
    EXPECT_EQ(icons.back().GetEntry(0).Width, 0);
    EXPECT_EQ(set->InflatedBlocks(), 1u);
    EXPECT_NE(icons.back().GetImageBitmap(0), nullptr);
    EXPECT_EQ(set->InflatedBlocks(), 2u);
    for (size_t k = 0; k < icons.size(); ++k) {
        TMemoryStream saved;
        icons[k].SaveToStream(saved);
        EXPECT_EQ(saved.Data(), MakeIconFile({images[k]})) << k;
    }
    EXPECT_EQ(set->InflatedBlocks(), set->BlockCount());
}

TEST(TQVIconResourceTest, AnIconKeepsTheResourcesItWasReadFrom) {
    Bytes file = TResStreamWriter::Write(IconResources("MAINICON", ThreeImages(), {4, 5, 6}));
    const Bytes trailer = TOverlay::Trailer(file.size());
    file.insert(file.end(), trailer.begin(), trailer.end());
    TQVIcon icon;
    {
        const TModuleResources resources = TModuleResources::FromImage(file.data(), file.size());
        icon.LoadFromResourceName(resources, "mainicon");
    }
    // The images were read in place; the container still holds what they need.
    ASSERT_EQ(icon.Count(), 3);
    EXPECT_EQ(icon.GetPngImage(1), ThreeImages()[1].Block);
    EXPECT_NE(icon.GetImageBitmap(2), nullptr);
    TMemoryStream saved;
    icon.SaveToStream(saved);
    EXPECT_EQ(saved.Data(), MakeIconFile(ThreeImages()));
}

}  // namespace
}  // namespace qv
