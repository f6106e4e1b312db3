// A recipient drags icons out of a package onto the builder's icon list, on a real X display:
// the package runs as its own process, the builder window in this one, and the pointer is driven
// through the X server (xdotool), so the drop travels as between any two programs. The builder,
// like Qt and GTK programs in general, reads the file list when the button is released; then the
// package is asked to end as a logout asks it, and its drag folder goes with it.
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "builder/TPackageInfoPage.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/FileIO.h"
#include "tests/builder/BuilderWindowFixture.h"
#include "tests/support/TestCommand.h"
#include "tests/support/TestProject.h"
#include "XvfbDisplay.h"

namespace qv::test {

extern std::string gDisplayProblem;

namespace {

using namespace std::chrono;

// The package window's design: the icon list starts below the read-me (201), the splitter (8)
// and the command strip (33); its cells are 75 pixels wide.
constexpr int kListTop = 201 + 8 + 33;
constexpr int kCellWidth = 75;
const QPoint kPackageAt(900, 0);

class DragToBuilderTest : public BuilderWindowTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X display: " << gDisplayProblem;
        FXdotool = TXvfbDisplay::FindProgram("xdotool");
        if (FXdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
    }
    void TearDown() override {
        if (FPackage > 0 && IsChildProcessRunning(FPackage)) KillChildProcess(FPackage);
    }

    // Runs xdotool with the arguments while this process keeps answering the X server.
    QString Xdotool(const QStringList& arguments, int timeoutMs = 30000) {
        QProcess tool;
        tool.start(QString::fromStdString(FXdotool), arguments);
        const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
        while (tool.state() != QProcess::NotRunning && steady_clock::now() < deadline) QTest::qWait(20);
        if (tool.state() != QProcess::NotRunning) {
            tool.kill();
            tool.waitForFinished();
            ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString() << " did not finish";
        }
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    std::string BuildPackage() {
        FProject.WriteDefault();
        FProject.WriteInfo(TestProject::InfoLinesForIcons({"a.ico", "b.ico", "c.ico"}));
        const std::string package = FProject.Path("demo.run");
        const TCommandOutcome o = RunCommandLine(ShellQuoted(std::string(QV_BIN_DIR) + "/quorcomp") + " " +
                                                 ShellQuoted(FProject.ProjectPath()) + " " + ShellQuoted(package));
        EXPECT_EQ(o.Status, 0) << o.Output;
        return package;
    }

    bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
        const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
        while (!done() && steady_clock::now() < deadline) QTest::qWait(20);
        return done();
    }

    std::string FXdotool;
    TestProject FProject;
    int FPackage = 0;
};

TEST_F(DragToBuilderTest, IconsDraggedOutOfAPackageLandInTheBuildersIconList) {
    const std::string package = BuildPackage();
    const std::string temp = FProject.Path("tmp");
    ForceDirectories(temp);

    std::unique_ptr<TfrmBuilderMain> builder = MakeWindow();
    builder->move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(builder.get()));
    QTreeWidget& list = *Find<QTreeWidget>(*builder, "lvIcon");
    ASSERT_EQ(list.topLevelItemCount(), 0);

    FPackage = StartChildProcess({"/usr/bin/env", "QT_QPA_PLATFORM=xcb", "TMPDIR=" + temp, package}, "").Pid;
    ASSERT_GT(FPackage, 0);
    const QString window = Xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(FPackage)});
    ASSERT_FALSE(window.isEmpty());
    Xdotool({"windowmove", "--sync", window.section('\n', 0, 0), QString::number(kPackageAt.x()),
             QString::number(kPackageAt.y())});

    // Select the three icons, press on the first, carry them to the builder's list and let go.
    const auto icon = [](int i) { return kPackageAt + QPoint(i * kCellWidth + kCellWidth / 2, kListTop + 20); };
    const QPoint target = list.viewport()->mapToGlobal(list.viewport()->rect().center());
    QStringList steps = {"mousemove", "--sync", QString::number(icon(0).x()), QString::number(icon(0).y()),
                         "click", "1", "keydown", "ctrl"};
    for (int i : {1, 2}) steps << "mousemove" << "--sync" << QString::number(icon(i).x()) << QString::number(icon(i).y()) << "click" << "1";
    steps << "keyup" << "ctrl" << "mousemove" << "--sync" << QString::number(icon(0).x()) << QString::number(icon(0).y())
          << "sleep" << "0.3" << "mousedown" << "1";
    for (int step = 1; step <= 12; ++step) {
        const QPoint at = icon(0) + (target - icon(0)) * step / 12;
        steps << "mousemove" << "--sync" << QString::number(at.x()) << QString::number(at.y()) << "sleep" << "0.1";
    }
    steps << "sleep" << "0.5" << "mouseup" << "1";
    Xdotool(steps);

    ASSERT_TRUE(WaitUntil([&] { return list.topLevelItemCount() == 3; }, 20000)) << list.topLevelItemCount();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.topLevelItem(i)->text(0), QString(QChar('a' + i)) + ".ico");
    const std::vector<std::string> folders = [&] {
        std::vector<std::string> found;
        // The package's own (Qt may keep its runtime folder there too).
        for (const auto& entry : std::filesystem::directory_iterator(temp))
            if (entry.path().filename().string().rfind("Demo", 0) == 0) found.push_back(entry.path().string());
        return found;
    }();
    ASSERT_EQ(folders.size(), 1u) << "one drag folder";

    // A logout's hang-up ends the package as closing it does: the drag folder goes.
    ::kill(FPackage, SIGHUP);
    ASSERT_TRUE(WaitUntil([&] { return !IsChildProcessRunning(FPackage); }, 20000));
    EXPECT_EQ(WaitChildProcess(FPackage), 0);
    FPackage = 0;
    EXPECT_FALSE(DirectoryExists(folders[0]));
}

}  // namespace
}  // namespace qv::test
