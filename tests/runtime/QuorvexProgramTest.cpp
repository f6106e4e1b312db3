// The program start's own parts: the default application title and the application icon.
#include <QIcon>

#include "platform/res/TModuleResources.h"
#include "runtime/TQuorvexProgram.h"
#include "ViewerTestSupport.h"

namespace qv::test {
namespace {

// The title is the file name without its directory, cut at its first dot, with the first letter as
// it is and the rest lower-cased. So "MyIcons.Pack.run" gives "Myicons" and "ÉCOLE" gives "École".
// Dots in the directory are ignored, and a name starting with a dot gives an empty title.
TEST(QuorvexProgramTest, DefaultTitleIsTheFileNameUpToItsFirstDotFirstLetterKept) {
    struct Case {
        const char* path;
        const char* title;
    } cases[] = {{"/home/u/MyIcons.Pack.run", "Myicons"},
                 {"/a.b/PACKAGE", "Package"},
                 {"x", "x"},
                 {"/p/.hidden.run", ""},
                 {"/p/Ärger.run", "Ärger"},
                 {"/p/ÉCOLE.run", "École"}};
    for (const Case& c : cases)
        EXPECT_EQ(TQuorvexProgram::DefaultApplicationTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title))
            << c.path;
}

using ApplicationIconTest = ViewerTest;

TEST_F(ApplicationIconTest, IsThePackagesMainIconWithAllItsSizes) {
    TModuleResources::SetSelfFile(Build());
    const QIcon icon = TQuorvexProgram::ApplicationIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    const QImage large = icon.pixmap(48, 48).toImage();
    EXPECT_EQ(large.size(), QSize(48, 48));

    // ApplicationIcon reads from the file set by SetSelfFile, so resetting it switches the source;
    // a file with no resources gives a null icon.
    TModuleResources::SetSelfFile(FProject.Path("demo.ipp"));  // a file without resources
    EXPECT_TRUE(TQuorvexProgram::ApplicationIcon().isNull());
}

}  // namespace
}  // namespace qv::test
