// The pictures of the kinds: image 4 of each built-in icon file, blended over the window colour.
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "DialogTestSupport.h"
#include "common/ui/TModalDialogDriver.h"
#include "icon/IconDrawing.h"
#include "icon/TQVIcon.h"
#include "platform/bitmap/TBitmapSurface.h"
#include "platform/bitmap/TDIBitmap.h"
#include "icon/IconErrors.h"
#include "platform/os/FileIO.h"
#include "platform/res/ResId.h"
#include "platform/res/TResourceUpdater.h"
#include "platform/res/TModuleResources.h"

namespace qv::test {
namespace {

// The order must follow the kinds 0 to 3, because the first test indexes this table with the kind
// itself and the damaged-module tests walk it in the same order.
const char* const kResources[4] = {"QVICON_EXCLAMATION", "QVICON_ERROR", "QVICON_INFORMATION", "QVICON_CONFIRMATION"};

// Reads the named icon from whatever TModuleResources::Self() opens at that moment, so inside a
// TDamagedPictureModule scope it loads from the temporary file's overlay.
TQVIcon BuiltInIcon(const char* name) {
    TQVIcon icon;
    icon.LoadFromStream(*TModuleResources::Self().Open(ResId::Number(10), ResId::Name(name)));
    return icon;
}

TEST_F(DialogTest, KindsZeroToThreeShowImageFourBlendedOverTheWindowColour) {
    // The reference bitmap is filled with this colour, and any shown pixel equal to it is counted
    // as background below.
    const QColor window = Form().palette().color(Form().backgroundRole());
    EXPECT_EQ(Form().imgIcon->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_FALSE(Form().imgIcon->hasScaledContents());
    QImage previous;
    for (TMessageKind kind : {mtWarning, mtError, mtInformation, mtConfirmation}) {
        SCOPED_TRACE(int(kind));
        Form().SetIconKind(kind);
        const QImage shown = Form().imgIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), QSize(48, 48));

        // What the icon layer draws for image 4 over a bitmap of the window colour.
        const TQVIcon icon = BuiltInIcon(kResources[kind]);
        // A built-in icon file must hold five images; the dialog uses the last one, index 4.
        ASSERT_EQ(icon.Count(), 5);
        const auto image = icon.GetImageBitmap(4);
        const auto mask = icon.GetMaskBitmap(4);
        ASSERT_TRUE(image && mask);
        TDIBitmap expected(48, 48, 32);
        // The alpha is forced to 0xFF so the reference background is opaque, like the shown
        // picture whose alpha is checked to be 255.
        expected.Fill(0xFF000000u | window.rgb());
        TBitmapSurface surface(expected);
        DrawBitmapBlended(*image, mask.get(), 0, 0, surface);

        // Of the 48 × 48 = 2304 pixels, more than 400 must differ from the window colour and more
        // than 100 must equal it, so a blank or fully covered picture fails.
        int motif = 0, background = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const QRgb got = shown.pixel(x, y);
                EXPECT_EQ(qAlpha(got), 255);
                // Only RGB is compared, because the alpha is checked separately on the line above.
                EXPECT_EQ(got & 0xFFFFFF, expected.Pixel(x, y) & 0xFFFFFF) << x << "," << y;
                (qRgb(qRed(got), qGreen(got), qBlue(got)) == window.rgb() ? background : motif)++;
            }
        EXPECT_GT(motif, 400) << "the motif is drawn";
        EXPECT_GT(background, 100) << "the window colour shows around it";
        // The first kind compares against a null image and passes at once; each later kind must
        // differ from the kind before it.
        EXPECT_NE(shown, previous);
        previous = shown;
    }
}

TEST_F(DialogTest, KindFourAndAboveShowNoPictureAndDoNotFail) {
    for (int kind : {4, 5, 128, 255}) {
        SCOPED_TRACE(kind);
        Form().SetIconKind(mtError);
        // Kind mtError is set first so that a non-null pixmap exists, which proves the next call
        // really clears it.
        ASSERT_FALSE(Form().imgIcon->pixmap().isNull());
        EXPECT_NO_THROW(Form().SetIconKind(TMessageKind(kind)));
        EXPECT_TRUE(Form().imgIcon->pixmap().isNull());

        // The driver presses btnOk once the modal dialog shows, so MessageDlgW returns mrOk even
        // for kinds that have no picture.
        auto outcome = TModalDialogDriver::PressButton("btnOk");
        EXPECT_EQ(MessageDlgW("Custom", TMessageKind(kind), mbOK, "Custom"), mrOk);
        EXPECT_TRUE(outcome->Pressed);
    }
}

// Points the own module at a file whose overlay carries the four pictures with one of them cut
// short (the overlay wins over the pictures linked into the test).
class TDamagedPictureModule {
public:
    // mkstemp rewrites the X's in pattern to make a unique file name; the resource update then
    // writes all four icons into that file before the module's own file is pointed at it.
    explicit TDamagedPictureModule(const std::string& damaged) {
        char pattern[] = "/tmp/qvdialogXXXXXX";
        const int fd = ::mkstemp(pattern);
        ::close(fd);
        FPath = pattern;
        auto update = TResourceUpdater::Begin(FPath);
        for (const char* name : kResources) {
            Bytes icon = ReadWholeFile(std::string(QV_SOURCE_DIR "/resources/dialog/") + name + ".ico");
            // The comparison is between pointers, so it matches only when the caller passes an
            // element of kResources itself; a 1000-byte icon would be cut to 500 bytes.
            if (name == damaged) icon.resize(icon.size() / 2);
            update->Update(ResId::Number(10), ResId::Name(name), 0, std::move(icon));
        }
        EXPECT_TRUE(update->End()) << update->Error();
        TModuleResources::SetSelfFile(FPath);
    }
    ~TDamagedPictureModule() {
        TModuleResources::SetSelfFile("");
        ::unlink(FPath.c_str());
    }

private:
    std::string FPath;
};

// The form is freed first so that EnsureMessageDlgForm really has to build it, and therefore has
// to load all four pictures.
TEST(MessageDlgCreation, APictureThatCannotBeLoadedEndsTheWindowsCreation) {
    EnsureQtApplication();
    FreeMessageDlgForm();
    for (const char* damaged : kResources) {
        SCOPED_TRACE(damaged);
        TDamagedPictureModule module(damaged);
        // When a picture fails to load, creation throws and leaves the global form null, so a
        // later MessageDlgW throws the same error again.
        EXPECT_THROW(EnsureMessageDlgForm(), EIconLoadError);
        EXPECT_EQ(frmqvMessageDlgFormW, nullptr);
        try {
            MessageDlgW("Message", mtError, mbOK, "Error");
            ADD_FAILURE() << "no dialog can be made";
        } catch (const EIconLoadError& e) {
            EXPECT_STREQ(e.what(), "アイコンの読み込みに失敗");
        }
    }
    // With the pictures whole again the dialog is made as usual.
    EnsureMessageDlgForm();
    EXPECT_NE(frmqvMessageDlgFormW, nullptr);
    FreeMessageDlgForm();
}

}  // namespace
}  // namespace qv::test
