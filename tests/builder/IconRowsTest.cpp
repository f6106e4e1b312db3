// Icon rows as the window makes them: caption, image count, thumbnail strip, where the list
// shows them, and the package icon preview.
#include <QBuffer>
#include <QHeaderView>
#include <QScrollBar>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>

#include "builder/TIconRow.h"
#include "builder/TPackageInfoPage.h"
#include "platform/os/FileIO.h"
#include "tests/builder/BuilderTestIcons.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/support/TestProject.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Find;

// Colours as 0xRRGGBB with no alpha byte, so they compare directly with what Rgb returns.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// Masks off the alpha byte of the pixel, so only red, green and blue are compared. A fully opaque
// white pixel therefore reads as 0xFFFFFF.
uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// A 256-pixel image stored in PNG form, as icon files hold it: one colour, fully opaque.
test::TTestImage SolidPngImage(uint32_t rgb) {
    // ARGB32 with the 0xFF alpha added in the fill gives every pixel full opacity before the image
    // is encoded.
    QImage picture(256, 256, QImage::Format_ARGB32);
    picture.fill(QColor::fromRgb(0xFF000000u | rgb));
    // The PNG is encoded into memory: the buffer writes straight into png, and png's bytes then
    // become the image block.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    test::TTestImage image;
    // The entry gets only planes, bit count and the byte size of the PNG data. The block holds the
    // PNG bytes unchanged.
    image.Entry.Planes = 1;
    image.Entry.BitCount = 32;
    image.Entry.BytesInRes = uint32_t(png.size());
    image.Block.assign(png.begin(), png.end());
    return image;
}

// Each WriteIcon triple is {size, bit count, colour}. The first file holds three sizes at 32 bits,
// and the second holds three 16-pixel images at 24, 16 and 8 bits.
TEST_F(BuilderWindowTest, RowsShowNameCountAndAThumbnailStrip) {
    auto w = MakeWindow();
    QTreeWidget* list = Find<QTreeWidget>(*w, "lvIcon");
    w->AddIconFile(WriteIcon("three.ico", {{16, 32, kRed}, {32, 32, kGreen}, {48, 32, kBlue}}));
    w->AddIconFile(WriteIcon("deep.ico", {{16, 24, kGreen}, {16, 16, kBlue}, {16, 8, kRed}}));
    // Adding a file builds its row but does not mark the project as modified, so the window's
    // title and state stay unchanged.
    EXPECT_FALSE(w->Project().Modified()) << "AddIconFile leaves marking to its callers";

    // Column 0 holds the file name and column 1 holds the number of images in the file.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("three.ico"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("3"));
    const QImage strip = TIconRow::At(*list, 0)->Thumbnail();
    // Every image in the strip is preceded by two white pixels. Red (16 wide) covers x 2..17,
    // green (32) covers 20..51 and blue (48) covers 54..101.
    ASSERT_EQ(strip.size(), QSize(340, 48));
    // The two checks around each start point pin the two-pixel gap: x 1, 19 and 53 are white, and
    // x 2, 20 and 54 are the first coloured pixels.
    EXPECT_EQ(Rgb(strip, 1, 0), 0xFFFFFFu);
    EXPECT_EQ(Rgb(strip, 2, 0), kRed);
    EXPECT_EQ(Rgb(strip, 19, 0), 0xFFFFFFu);
    EXPECT_EQ(Rgb(strip, 20, 0), kGreen);
    EXPECT_EQ(Rgb(strip, 53, 0), 0xFFFFFFu);
    EXPECT_EQ(Rgb(strip, 54, 0), kBlue);
    // 24, 16 and 8 bits: copied, so they show.
    const QImage deep = TIconRow::At(*list, 1)->Thumbnail();
    // The three 16-pixel images start at x 2, 20 and 38. Each check is three pixels into one of
    // them, 18 pixels apart.
    EXPECT_EQ(Rgb(deep, 5, 5), kGreen);
    EXPECT_EQ(Rgb(deep, 23, 5), kBlue);
    EXPECT_EQ(Rgb(deep, 41, 5), kRed);
    // The list's icon size is the full strip size, so the thumbnail is shown at its real size.
    EXPECT_EQ(list->iconSize(), QSize(340, 48));
}

// With the sample project at the design size, each name and count cell of every row must lie
// inside the viewport and be wider than its text, so that nothing is cut off.
TEST_F(BuilderWindowTest, NamesAndCountsOfTheExampleShowAtTheDefaultWindowSize) {
    auto w = MakeWindow({std::string(QV_SOURCE_DIR) + "/examples/sample/sample.ipp"});
    ASSERT_EQ(w->size(), QSize(TfrmBuilderMain::kDesignWidth, TfrmBuilderMain::kDesignHeight));
    QTreeWidget* list = Find<QTreeWidget>(*w, "lvIcon");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Cells are measured against the viewport, the area that can show rows, not against the whole
    // widget.
    const QRect viewport = list->viewport()->rect();
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        for (int column : {0, 1}) {
            const QRect cell = list->visualRect(list->model()->index(i, column));
            SCOPED_TRACE(row->text(column).toStdString());
            EXPECT_GE(cell.left(), viewport.left());
            EXPECT_LE(cell.right(), viewport.right());
            // The width must be strictly greater than the text's advance, which leaves room for
            // the item's padding.
            EXPECT_GT(cell.width(), metrics.horizontalAdvance(row->text(column)));
            EXPECT_TRUE(viewport.contains(cell.topLeft()));
        }
    }
    // A horizontal scroll range of 0 means the columns fit without scrolling.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
    EXPECT_EQ(list->iconSize(), QSize(340, 48)) << "the thumbnail keeps its size";
    // The picture lies below the caption, a whole thumbnail high.
    EXPECT_GE(list->visualItemRect(list->topLevelItem(0)).height(), 48 + metrics.height());
}

// A 256-pixel PNG image is scaled to 48 × 48 and laid out with the same two-pixel gaps as the
// other images. PngX is where that scaled image begins.
TEST_F(BuilderWindowTest, Images256PixelsWideShowScaledToTheThumbnailHeight) {
    auto w = MakeWindow();
    QTreeWidget* list = Find<QTreeWidget>(*w, "lvIcon");
    // Expected holds pairs of (x on row 8, colour). In "16 then png", blue covers 2..17, 18 and 19
    // are white, and the scaled red covers 20..67.
    struct TCase {
        const char* Name;
        std::vector<test::TTestImage> Images;
        std::vector<std::pair<int, uint32_t>> Expected;  // x on row 8 of the strip, colour
        int PngX;                                        // where the scaled image starts
    };
    const TCase cases[] = {
        {"png only", {SolidPngImage(kGreen)}, {{1, 0xFFFFFF}, {2, kGreen}, {49, kGreen}, {50, 0xFFFFFF}}, 2},
        {"png then 48", {SolidPngImage(kGreen), test::SolidImage(48, 32, kBlue)},
         {{2, kGreen}, {49, kGreen}, {50, 0xFFFFFF}, {51, 0xFFFFFF}, {52, kBlue}, {99, kBlue}, {100, 0xFFFFFF}}, 2},
        {"16 then png", {test::SolidImage(16, 8, kBlue), SolidPngImage(kRed)},
         {{2, kBlue}, {17, kBlue}, {19, 0xFFFFFF}, {20, kRed}, {67, kRed}, {68, 0xFFFFFF}}, 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case writes its own file named after the case, and all of them are added to the
        // same window.
        const std::string file = Work() + c.Name + std::string(".ico");
        WriteWholeFile(file, test::SolidIcon(c.Images));
        w->AddIconFile(file);
        // Rows build up over the cases, so the row just added is always the last one.
        const QImage strip = TIconRow::At(*list, list->topLevelItemCount() - 1)->Thumbnail();
        for (const auto& [x, colour] : c.Expected) EXPECT_EQ(Rgb(strip, x, 8), colour) << "x = " << x;
        // The pixel at row 47 has the same colour as row 0, which shows the PNG fills all 48 rows
        // of the strip.
        EXPECT_EQ(Rgb(strip, c.PngX, 47), Rgb(strip, c.PngX, 0)) << "the whole height";
    }
}

// Loading fails by throwing, both for unusable content and for a file that does not exist. In
// neither case may a row be left behind.
TEST_F(BuilderWindowTest, AFileThatFailsToLoadLeavesNoRow) {
    auto w = MakeWindow();
    // The length 6 is passed to the string constructor because the bytes contain NULs, where a
    // plain C string would end.
    WriteText(Work() + "bad.ico", std::string("\0\0\1\0\1\0", 6));
    EXPECT_ANY_THROW(w->AddIconFile(Work() + "bad.ico"));
    EXPECT_ANY_THROW(w->AddIconFile(Work() + "missing.ico"));
    // After both throws the list is still empty.
    EXPECT_EQ(Find<QTreeWidget>(*w, "lvIcon")->topLevelItemCount(), 0);
}

// The preview picks the 32 × 32 image even though its bit count is lower than that of the 48 × 48
// image. It draws the image centred in 96 × 96: (96 − 32) / 2 = 32, so red covers 32..63 on each
// axis.
TEST_F(BuilderWindowTest, ThePreviewCentresThe32PixelImage) {
    test::TestProject project;
    project.WriteDefault();
    // The only 32 x 32 image has 8 bits; a 32-bit image is 48 x 48.
    project.WriteFile("mainicon.ico", ReadWholeFile(WriteIcon("main.ico", {{48, 32, kBlue}, {32, 8, kRed}})));
    auto w = MakeWindow({project.ProjectPath()});
    const QImage preview = Find<QLabel>(*w, "imgMainIcon")->pixmap().toImage();
    ASSERT_EQ(preview.size(), QSize(96, 96));
    // Outside the image, the preview shows the label's window background colour.
    const uint32_t background = Find<QLabel>(*w, "imgMainIcon")->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
    // The pixels at 31 and 64 lie just outside the centred image, while 32 and 63 are its first
    // and last pixels.
    EXPECT_EQ(Rgb(preview, 31, 31), background);
    EXPECT_EQ(Rgb(preview, 32, 32), kRed);
    EXPECT_EQ(Rgb(preview, 63, 63), kRed);
    EXPECT_EQ(Rgb(preview, 64, 64), background);
    // The main icon's file dialog is preset to the project's icon file.
    EXPECT_EQ(w->FileDialog("odlMainIcon").FileName(), QString::fromStdString(project.Path("mainicon.ico")));
}

}  // namespace
}  // namespace qv
