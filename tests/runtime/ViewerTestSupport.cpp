/*
 * Helpers that build test packages, rewrite the resources in their overlay and drive the viewer
 * form under the fake system seams. EditPackage reads a package's overlay and hands its resource
 * list to an edit such as SetRawData, RemoveResource or RepeatLargestImage. It then writes the
 * file back as the untouched prefix, a rewritten resource stream and a new trailer. ViewerTest
 * installs the seam scope in SetUp and releases it last in TearDown. Build compiles the project,
 * Create or Open points the resource reader at the package before making the forms, and the query
 * methods read recorded seam calls and the form's icon list.
 */
#include "ViewerTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "common/ui/qvMessageDlgFormW.h"
#include "compiler/QuorcompExports.h"
#include "icon/TQVIcon.h"
#include "platform/os/FileIO.h"
#include "platform/io/TMemoryStream.h"
#include "platform/res/ResId.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TResStreamWriter.h"
#include "platform/res/TResourceCheckIndex.h"

namespace qv::test {

// Each code unit is written low byte first after the mark, so u"A" gives FF FE 41 00; characters
// above U+FFFF arrive as two surrogate units.
Bytes Utf16Text(const std::u16string& text) {
    Bytes out{0xFF, 0xFE};
    for (char16_t c : text) {
        out.push_back(uint8_t(c & 0xFF));
        out.push_back(uint8_t(c >> 8));
    }
    return out;
}

// Bytes are copied one for one, with no mark and no terminating zero.
Bytes AnsiText(const std::string& text) { return Bytes(text.begin(), text.end()); }

void EditPackage(const std::string& package, const std::function<void(TResources&)>& edit, bool keepChecks) {
    const Bytes file = ReadWholeFile(package);
    const TOverlay::TInfo overlay = TOverlay::Read(file.data(), file.size());
    // ASSERT_EQ returns from this void function on failure, so a package whose overlay is not
    // found is left unwritten.
    ASSERT_EQ(overlay.state, TOverlay::EState::Found) << overlay.error;
    TResources resources = overlay.entries;
    // The index is dropped before the edit runs, so an edit can still put one back.
    if (!keepChecks) RemoveResource(resources, RT_RCDATA, TResourceCheckIndex::kName);
    edit(resources);
    // Everything before the overlay is kept byte for byte; only the stream and trailer after it
    // are replaced.
    Bytes out(file.begin(), file.begin() + ptrdiff_t(overlay.prefixSize));
    const Bytes stream = TResStreamWriter::Write(resources);
    out.insert(out.end(), stream.begin(), stream.end());
    // The trailer is made from the new stream's length, so it matches a stream the edit grew or
    // shrank.
    const Bytes trailer = TOverlay::Trailer(stream.size());
    out.insert(out.end(), trailer.begin(), trailer.end());
    WriteWholeFile(package, out);
}

// This is a linear search that returns the first entry with that numeric type and named id, or
// null. The pointer is only valid until the vector is changed.
ResEntry* FindResource(TResources& resources, uint16_t type, const std::string& name) {
    for (ResEntry& e : resources)
        if (e.type == ResId::Number(type) && e.name == ResId::Name(name)) return &e;
    return nullptr;
}

void SetRawData(TResources& resources, const std::string& name, Bytes data) {
    // An existing entry keeps its place in the list and only its data is swapped.
    if (ResEntry* e = FindResource(resources, RT_RCDATA, name)) {
        e->data = std::move(data);
        return;
    }
    // With no entry of that name, a new one is appended at the end.
    ResEntry e;
    e.type = ResId::Number(RT_RCDATA);
    e.name = ResId::Name(name);
    e.data = std::move(data);
    resources.push_back(std::move(e));
}

// Every matching entry goes, not just the first; with no match the list is unchanged.
void RemoveResource(TResources& resources, uint16_t type, const std::string& name) {
    const ResId t = ResId::Number(type), n = ResId::Name(name);
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [&](const ResEntry& e) { return e.type == t && e.name == n; }),
                    resources.end());
}

void RepeatLargestImage(TResources& resources, int icon, int times) {
    ResEntry* group = FindResource(resources, RT_GROUP_ICON, "_ICONPACK" + std::to_string(icon));
    ASSERT_NE(group, nullptr);
    // The group data is read as a 6-byte header whose bytes 4 and 5 hold the entry count. It is
    // followed by 14-byte entries whose bytes 8 to 11 hold the image's size, low byte first.
    constexpr size_t kHeader = 6, kEntry = 14;
    const Bytes& old = group->data;
    auto bytesInRes = [&](size_t entry) {
        // For entry 2 the size field starts at 6 + 2 * 14 + 8 = 42.
        const size_t at = kHeader + entry * kEntry + 8;
        return uint32_t(old[at]) | uint32_t(old[at + 1]) << 8 | uint32_t(old[at + 2]) << 16 | uint32_t(old[at + 3]) << 24;
    };
    // The count comes from the data length, not the header; a trailing partial entry is ignored.
    const size_t count = (old.size() - kHeader) / kEntry;
    size_t largest = 0;
    // Only a strictly larger size replaces the current pick, so on a tie the earlier entry wins.
    for (size_t i = 1; i < count; ++i)
        if (bytesInRes(i) > bytesInRes(largest)) largest = i;
    Bytes data(old.begin(), old.begin() + kHeader);
    // The new count is stored low byte first, so 300 gives 2C 01; only its low 16 bits survive.
    data[4] = uint8_t(times & 0xFF);
    data[5] = uint8_t(times >> 8);
    // Each copy is the same 14 bytes, so every entry names the same image and only the group
    // grows.
    for (int i = 0; i < times; ++i)
        data.insert(data.end(), old.begin() + ptrdiff_t(kHeader + largest * kEntry),
                    old.begin() + ptrdiff_t(kHeader + (largest + 1) * kEntry));
    group->data = std::move(data);
}

// The seam scope is made before anything else and stays until TearDown resets it last.
void ViewerTest::SetUp() {
    FScope = std::make_unique<TScopedSeams>(FSeams);
    FProject.WriteDefault();
}

// The form and message dialog are freed and the resource reader cleared before the seam scope
// goes, so nothing made under the scope outlives it.
void ViewerTest::TearDown() {
    FForm.reset();
    FreeMessageDlgForm();
    TModuleResources::SetSelfFile("");
    FScope.reset();
}

Bytes PackageIconFile(int index) {
    TQVIcon icon;
    // The group named _ICONPACK<index> is loaded from the package the reader points at, and the
    // bytes the icon class saves are returned.
    icon.LoadFromResourceName("_ICONPACK" + std::to_string(index));
    TMemoryStream stream;
    icon.SaveToStream(stream);
    return stream.TakeData();
}

std::string ViewerTest::Build() {
    const std::string package = FProject.Path("package.run");
    const int result = CompilePackage(FProject.ProjectPath().c_str(), package.c_str(), 0);
    // EXPECT rather than ASSERT: a failed build still returns the path and the test continues.
    EXPECT_EQ(result, 0) << "the test project does not build";
    return package;
}

void ViewerTest::Create(const std::string& package) {
    // Freeing any earlier form and dialog and re-pointing the reader before construction makes the
    // new form read this package.
    FForm.reset();
    FreeMessageDlgForm();
    TModuleResources::SetSelfFile(package);
    FForm = std::make_unique<TtntfrmQuorvex>();
    // This is kept as a raw pointer with the main form as its parent; the fixture itself never
    // deletes it.
    FCopyTo = new TtntfrmIconPackCopyTo(FForm.get());
}

void ViewerTest::Open(const std::string& package) {
    Create(package);
    FForm->show();
    // Pending events are processed so that work queued by the first show has run before the test
    // inspects the form.
    QCoreApplication::processEvents();
}

void ViewerTest::PickLanguage(int index) {
    FForm->tntcboIconPackLang->setCurrentIndex(index);
    // Setting the index does not emit activated, which Qt fires only on user choice, so it is
    // emitted by hand to reach the same handler.
    emit FForm->tntcboIconPackLang->activated(index);
}

QStringList ViewerTest::ErrorBoxes() const {
    QStringList messages;
    // Each entry is the first argument of a recorded error-box call; a call without arguments
    // yields an empty string.
    for (const TSeamCall& call : FSeams.CallsOf(TSeamKind::ErrorBox)) messages << call.Args.value(0);
    return messages;
}

QStringList ViewerTest::OpenedUrls() const {
    QStringList urls;
    for (const TSeamCall& call : FSeams.CallsOf(TSeamKind::OpenUrl)) urls << call.Args.value(0);
    return urls;
}

QStringList ViewerTest::IconCaptions() const {
    QStringList captions;
    // Captions are collected in list row order.
    for (int i = 0; i < FForm->tntlvIcon->count(); ++i) captions << FForm->tntlvIcon->item(i)->text();
    return captions;
}

QColor ViewerTest::ListBackground() const { return FForm->tntlvIcon->palette().color(QPalette::Base); }

QImage ViewerTest::ShownTile(int index) const {
    const QImage& tile = FForm->imlIcon.Image(index);
    QImage shown(tile.size(), QImage::Format_ARGB32);
    // The background is filled first, then the tile is painted with the default source-over mode.
    // This makes transparent pixels show the background and partial alpha blend with it.
    shown.fill(ListBackground());
    QPainter painter(&shown);
    painter.drawImage(0, 0, tile);
    return shown;
}

}  // namespace qv::test
