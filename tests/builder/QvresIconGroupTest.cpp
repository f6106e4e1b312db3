// qvres pack with the type ICONGROUP: an icon file becomes icon resources under free identifiers
// and the group naming them, which the icon container then loads like any icon group.
#include <gtest/gtest.h>

#include <sstream>

#include "icon/IconRecords.h"
#include "platform/os/FileIO.h"
#include "platform/res/TResStreamReader.h"
#include "tools/qvres/TQvresCommand.h"
#include "tests/text/TempFolder.h"

namespace qv {
namespace {

// The builder's default main icon from the source tree; the tests expect it to hold three images.
const std::string KIcon = std::string(QV_SOURCE_DIR) + "/resources/builder/MAINICONDEFAULT.ico";

// Runs the tool in process with "pack" put before the arguments; the error text is handed back
// only when err is given, and the tool's status is returned.
int Pack(const std::vector<std::string>& args, std::string* err = nullptr) {
    std::ostringstream out, errors;
    std::vector<std::string> all{"pack"};
    all.insert(all.end(), args.begin(), args.end());
    const int status = TQvresCommand(out, errors).Run(all);
    if (err) *err = errors.str();
    return status;
}

TEST(QvresIconGroup, SplitsAnIconFileAroundIdentifiersGivenByNumber) {
    test::TempFolder folder;
    const std::string res = folder.Path() + "/out.res", raw = folder.Path() + "/raw.bin";
    // Three arbitrary bytes, so that resource 1's data cannot be confused with any icon image.
    WriteWholeFile(raw, Bytes{1, 2, 3});
    // Icon resource 1 is given explicitly, after the group: the group's images take 2, 3, 4.
    ASSERT_EQ(Pack({res, "ICONGROUP", "mainicondefault", "0", KIcon, "3", "1", "0", raw}), 0);
    const std::vector<ResEntry> entries = TResStreamReader::Read(ReadWholeFile(res));
    const Bytes ico = ReadWholeFile(KIcon);
    const TIconDir dir = TIconDir::Decode(ico.data());
    ASSERT_EQ(dir.Count, 3);

    const ResEntry* group = nullptr;
    std::map<uint16_t, const ResEntry*> icons;
    for (const ResEntry& e : entries) {
        // Entries of type 14 are taken as the group and entries of type 3 as single icons, keyed
        // by their numeric name.
        if (e.type == ResId::Number(14)) group = &e;
        if (e.type == ResId::Number(3)) icons[e.name.AsNumber()] = &e;
    }
    ASSERT_NE(group, nullptr);
    // The name was given in lower case and comes back in upper case.
    EXPECT_EQ(group->name, ResId::Name("MAINICONDEFAULT"));
    // A header followed by one group entry per image, three here.
    ASSERT_EQ(group->data.size(), TIconDir::kSize + 3 * TGroupIconDirEntry::kSize);
    // The group begins with the icon file's own 6-byte header, unchanged.
    EXPECT_TRUE(std::equal(ico.begin(), ico.begin() + 6, group->data.begin()));
    // Three images plus the explicit resource 1 make four.
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[1]->data, (Bytes{1, 2, 3}));
    for (size_t i = 0; i < dir.Count; ++i) {
        // File entries are 16 bytes, with a 4-byte image offset; group entries are 14 bytes, with
        // a 2-byte identifier in place of that offset.
        const TIconDirEntry entry = TIconDirEntry::Decode(ico.data() + 6 + 16 * i);
        const TGroupIconDirEntry g = TGroupIconDirEntry::Decode(group->data.data() + 6 + 14 * i);
        EXPECT_EQ(g.Id, i + 2);
        EXPECT_EQ(g.Entry.Width, entry.Width);
        EXPECT_EQ(g.Entry.BitCount, entry.BitCount);
        EXPECT_EQ(g.Entry.BytesInRes, entry.BytesInRes);
        // The image bytes are cut from the file at the entry's offset and length.
        const Bytes image(ico.begin() + entry.ImageOffset, ico.begin() + entry.ImageOffset + entry.BytesInRes);
        EXPECT_EQ(icons.at(g.Id)->data, image) << "image " << i;
    }
}

TEST(QvresIconGroup, DamagedIconFilesFailWithTheirName) {
    test::TempFolder folder;
    const Bytes ico = ReadWholeFile(KIcon);
    Bytes pastEnd = ico;
    // Dropping one byte makes the last image end one byte past the file.
    pastEnd.resize(ico.size() - 1);  // the last image runs past the end
    Bytes noImages(ico.begin(), ico.begin() + 6);
    // Offset 4 is the low byte of the image count; with three images the high byte is already
    // zero, so the header names no images.
    noImages[4] = 0;
    // The first case is shorter than a 6-byte header; the last is a header of zeros with 15 bytes,
    // one short of a 16-byte entry.
    const std::vector<Bytes> damaged = {Bytes{0, 0, 1}, pastEnd, noImages, Bytes(6 + 15, 0)};
    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::string file = folder.Path() + "/bad" + std::to_string(i) + ".ico";
        WriteWholeFile(file, damaged[i]);
        std::string err;
        // Each damaged file fails with KFailed, and the error text names that file.
        EXPECT_EQ(Pack({folder.Path() + "/out.res", "ICONGROUP", "X", "0", file}, &err), TQvresCommand::KFailed) << i;
        EXPECT_NE(err.find(file), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace qv
