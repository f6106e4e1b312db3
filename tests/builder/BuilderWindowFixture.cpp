/*
 * Sets up and serves the builder window tests. The constructor copies the four language templates
 * from the build's binary folder into the temporary program folder, then switches the builder to
 * Japanese. The helpers read and write whole files, split text on CRLF, build solid icon files in
 * the work folder, list the icon list's captions and act out a drag and drop. Every window from
 * MakeWindow gets the same places: program folder, configuration folder and user "tester".
 */
#include "tests/builder/BuilderWindowFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include "builder/TBuilderLanguage.h"
#include "builder/TPackageInfoPage.h"
#include "platform/os/FileIO.h"
#include "platform/qt/QtText.h"
#include "tests/builder/BuilderTestIcons.h"

namespace qv::test {

BuilderWindowTest::BuilderWindowTest() {
    // The templates are copied before Apply, which is given ProgramDir(), so they are already in
    // place when it runs.
    for (const char* name : {"japanese_sys.dat", "english_sys.dat", "korean_sys.dat", "chinese_sys.dat"})
        WriteWholeFile(ProgramDir() + name, ReadWholeFile(std::string(QV_BIN_DIR) + "/" + name));
    // The texts the tests expect are the Japanese ones, whatever the locale of the machine.
    TBuilderLanguage::Apply(TDisplayLanguage::Japanese, ProgramDir());
}

TBuilderPlaces BuilderWindowTest::Places() const { return TBuilderPlaces{ProgramDir(), FConfig.Path(), "tester"}; }

std::unique_ptr<TfrmBuilderMain> BuilderWindowTest::MakeWindow(std::vector<std::string> arguments) {
    auto window = std::make_unique<TfrmBuilderMain>(Places(), std::move(arguments));
    window->show();
    return window;
}

std::string BuilderWindowTest::Text(const std::string& path) {
    const Bytes b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}

void BuilderWindowTest::WriteText(const std::string& path, const std::string& text) {
    WriteWholeFile(path, Bytes(text.begin(), text.end()));
}

// Each UTF-16 unit is written low byte first, so u"A" gives FF FE 41 00; characters outside the
// BMP come out as their two surrogate units, as the u16string holds them.
Bytes BuilderWindowTest::UnicodeFile(const std::u16string& text) {
    Bytes data{0xFF, 0xFE};
    for (char16_t c : text) {
        data.push_back(uint8_t(c & 0xFF));
        data.push_back(uint8_t(c >> 8));
    }
    return data;
}

std::vector<std::string> BuilderWindowTest::Lines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string text = Text(path);
    // Only CRLF splits, so a lone LF stays inside a line: "a\r\nb" gives {"a", "b"}. A trailing
    // CRLF adds no empty last line, because start then equals the size, and an empty file gives no
    // lines. On the last line end is npos, and substr takes the rest.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

std::string BuilderWindowTest::WriteIcon(const std::string& name,
                                         const std::vector<std::tuple<int, int, uint32_t>>& images) const {
    std::vector<TTestImage> solid;
    // Each (size, bits, colour) tuple becomes one image of the file, in the given order.
    for (const auto& [size, bits, rgb] : images) solid.push_back(SolidImage(size, uint16_t(bits), rgb));
    const std::string path = Work() + name;
    WriteWholeFile(path, SolidIcon(solid));
    return path;
}

QStringList BuilderWindowTest::Captions(TfrmBuilderMain& window) {
    QStringList captions;
    QTreeWidget* list = Find<QTreeWidget>(window, "lvIcon");
    for (int i = 0; i < list->topLevelItemCount(); ++i) captions << list->topLevelItem(i)->text(0);
    return captions;
}

// Drop events reach a widget only after it accepts the drag enter, so a failed assert here stops
// the helper before the drop is sent; both events use the one QMimeData, which outlives them.
void BuilderWindowTest::DropFiles(QWidget* target, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(PathToQ(p));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

}  // namespace qv::test
