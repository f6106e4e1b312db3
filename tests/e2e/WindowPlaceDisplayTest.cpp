// The builder window under a real window manager (openbox on the test's own X display): opened,
// closed and opened again three times, it stays where it was, at the designed place the first
// time and at a stored place after that. Skipped where Xvfb or openbox is missing.
#include <QGuiApplication>
#include <QTest>

#include <signal.h>

#include <string>

#include "platform/os/ChildProcess.h"
#include "platform/os/FileIO.h"
#include "platform/text/TIniFile.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "XvfbDisplay.h"

namespace qv::test {

extern std::string gDisplayProblem;

namespace {

class WindowPlaceDisplayTest : public BuilderWindowTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X display: " << gDisplayProblem;
        const std::string openbox = TXvfbDisplay::FindProgram("openbox");
        if (openbox.empty()) GTEST_SKIP() << "openbox is not installed";
        FManager = StartChildProcess({openbox, "--sm-disable"}, "").Pid;
        ASSERT_GT(FManager, 0);
        // Managing a window shows as the frame it puts around it; windows mapped before the
        // manager runs may stay as they are, so a new one is tried until one is framed.
        bool framed = false;
        for (int attempt = 0; attempt < 40 && !framed; ++attempt) {
            QWidget probe;
            probe.show();
            framed = QTest::qWaitFor([&] { return probe.frameGeometry() != probe.geometry(); }, 500);
        }
        ASSERT_TRUE(framed) << "the window manager did not frame a window";
    }
    void TearDown() override {
        if (FManager > 0) KillChildProcess(FManager);
    }

    // Opens the builder, waits until it is framed, closes it; the place it stored.
    QPoint OpenAndClose() {
        auto window = MakeWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry() != window->geometry(); }, 20000));
        QTest::qWait(200);  // the frame's final place
        window->close();
        const TIniFile settings(SettingsFile());
        return QPoint(settings.ReadInteger("Window", "PosX", -1), settings.ReadInteger("Window", "PosY", -1));
    }

    int FManager = 0;
};

TEST_F(WindowPlaceDisplayTest, WindowReopensWhereItWasClosed) {
    for (int start = 1; start <= 3; ++start) EXPECT_EQ(OpenAndClose(), QPoint(100, 100)) << start;
    ForceDirectories(ProgramDir() + "user");
    TIniFile(SettingsFile()).WriteInteger("Window", "PosX", 300);
    TIniFile(SettingsFile()).WriteInteger("Window", "PosY", 200);
    for (int start = 1; start <= 3; ++start) EXPECT_EQ(OpenAndClose(), QPoint(300, 200)) << start;
}

}  // namespace
}  // namespace qv::test
