// File names are file-system bytes whatever the system code page: under CP932 a project in a
// folder "Größe" (letters CP932 does not have) is saved and opened with every name intact,
// whether the names came from a dialog, a drop, the icon folder field or the settings file.
#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>

#include "builder/TPackageInfoPage.h"
#include "builder/TfrmEditLanguageList.h"
#include "platform/os/FileIO.h"
#include "platform/text/TIniFile.h"
#include "platform/qt/QtText.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/text/CodePageScope.h"

namespace qv {
namespace {

using test::BuilderWindowTest;
using test::Action;
using test::Find;
using test::StatusText;
using test::CodePageScope;

// Expected captions and field texts are built from UTF-8 literals, so they compare as Unicode,
// while the std::string paths stay raw bytes.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

TEST_F(BuilderWindowTest, NamesKeepTheirBytesUnderANonUtf8CodePage) {
    // Held for the whole test, so the first window, the save, the close and the reopening all run
    // under CP932.
    CodePageScope cp932("CP932");
    const std::string folder = Work() + "Größe/";
    ForceDirectories(folder);
    const std::string chosen = WriteIcon("Größe/Bild-ä.ico", {{16, 32, 0xFF0000}});
    const std::string dropped = WriteIcon("Größe/Zwei-ö.ico", {{32, 32, 0x00FF00}});
    const std::string templateFile = folder + "Vorlage-ü.dat";
    ForceDirectories(ProgramDir() + "user");
    // The settings file is written by hand before any window exists, so the template path reaches
    // the window only as bytes read from disk.
    WriteText(SettingsFile(), "[System]\r\nTemplate0=" + templateFile + "\r\n");

    auto w = MakeWindow();
    EXPECT_EQ(w->EditLanguageList().Templates(), QStringList{PathToQ(templateFile)});
    // A relative icon folder: the saved icons land under the project's own folder.
    Find<QLineEdit>(*w, "txtIconDir")->setText(U("Symbole-ü"));
    FSeams.PushOpenFiles({PathToQ(chosen)});
    Action(*w, "actOpenIcon")->trigger();
    DropFiles(Find<QTreeWidget>(*w, "lvIcon"), {dropped});
    EXPECT_EQ(Captions(*w), (QStringList{U("Bild-ä.ico"), U("Zwei-ö.ico")}));
    FSeams.PushSaveFile(PathToQ(folder + "Projekt-ß.ipp"), 1);
    Action(*w, "actSaveAsProjectFile")->trigger();
    // Asserted rather than expected, since the file checks below mean nothing if the save did not
    // finish.
    ASSERT_FALSE(w->Project().Modified());
    // Closing comes first because the settings are read back from the file below.
    w->close();
    EXPECT_TRUE(FileExists(folder + "Projekt-ß.ipp"));
    EXPECT_TRUE(FileExists(folder + "Symbole-ü/Bild-ä.ico"));
    EXPECT_TRUE(FileExists(folder + "Symbole-ü/Zwei-ö.ico"));
    const TIniFile settings(SettingsFile());
    // The template path comes back byte for byte, not round-tripped through CP932.
    EXPECT_EQ(settings.ReadString("System", "Template0", ""), templateFile);
    EXPECT_EQ(settings.ReadString("Recent", "1", ""), folder + "Projekt-ß.ipp");

    // A fresh window knows only what is on disk, so this half checks reading as the first half
    // checked writing.
    auto back = MakeWindow();
    FSeams.PushOpenFile(PathToQ(folder + "Projekt-ß.ipp"));
    Action(*back, "actOpenProjectFile")->trigger();
    // On failure, the status bar text is printed to show why opening failed.
    EXPECT_FALSE(back->Project().Modified()) << StatusText(*back).toStdString();
    EXPECT_EQ(back->Project().ProjectPath(), folder + "Projekt-ß.ipp");
    EXPECT_EQ(back->windowTitle(), PathToQ(folder + "Projekt-ß.ipp") + QStringLiteral(" - QuorvaneBuilder"));
    // The trailing slash shows the folder as stored in the project.
    EXPECT_EQ(Find<QLineEdit>(*back, "txtIconDir")->text(), U("Symbole-ü/"));
    EXPECT_EQ(Captions(*back), (QStringList{U("Bild-ä.ico"), U("Zwei-ö.ico")}));
}

}  // namespace
}  // namespace qv
