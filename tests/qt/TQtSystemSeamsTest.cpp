/*
 * Exercises the real seams implementation: turning design-style filter strings into Qt name
 * filters, waiting for a child process while timers keep firing, searching for programs, and
 * answering messages. Messages are answered either through an installed handler or through the
 * built-in QMessageBox. The box tests queue a zero-delay timer before calling MessageDlg. The
 * timer's callback then runs inside the box's modal loop and can find the box as the active modal
 * widget and press a button.
 */
#include "platform/qt/TQtSystemSeams.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "tests/text/CodePageScope.h"
#include "tests/text/TempFolder.h"

namespace qv {
namespace {

// The filter string alternates label|pattern. A label that already shows its pattern is kept as it
// is; otherwise " (pattern)" is added. ';' between patterns becomes a space. A trailing label with
// no pattern is dropped, and an empty filter gives an empty list.
TEST(TQtSystemSeams, DesignFiltersBecomeQtNameFilters) {
    struct TCase {
        const char* Filter;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"QuorvaneBuilderプロジェクト(*.ipp)|*.ipp|すべてのファイル(*.*)|*.*",
         {QStringLiteral("QuorvaneBuilderプロジェクト(*.ipp)"), QStringLiteral("すべてのファイル(*.*)")}},
        {"QuorvaneBuilderプロジェクト(*.ipp)|*.ipp|フォルダを作成して保存|*.ipp",
         {QStringLiteral("QuorvaneBuilderプロジェクト(*.ipp)"), QStringLiteral("フォルダを作成して保存 (*.ipp)")}},
        {"画像(*.bmp;*.png)|*.bmp;*.png", {QStringLiteral("画像(*.bmp *.png)")}},
        {"Icons|*.ico|dangling", {QStringLiteral("Icons (*.ico)")}},
        {"", {}},
    };
    for (const TCase& c : cases) EXPECT_EQ(TQtSystemSeams::NameFilters(QString::fromUtf8(c.Filter)), c.Expected) << c.Filter;
}

// A 10 ms timer running over a 0.3 s child should tick about 30 times. At least 5 ticks shows that
// events were dispatched during the wait. Once the wait returns, the pid is no longer running. A
// missing program gives ENOENT and exit code -1.
TEST(TQtSystemSeams, WaitingForAProcessKeepsTheEventLoopRunning) {
    TQtSystemSeams seams;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    const TProcessRun run = seams.RunProcessAndWait({"/bin/sh", "-c", "sleep 0.3; exit 5"}, "");
    EXPECT_TRUE(run.Start.Started());
    EXPECT_EQ(run.ExitCode, 5);
    EXPECT_GE(ticks, 5);  // timers fired while the process ran
    EXPECT_FALSE(seams.IsProcessRunning(run.Start.Pid));

    const TProcessRun missing = seams.RunProcessAndWait({"/nonexistent/upx/upx", "-9"}, "");
    EXPECT_EQ(missing.Start.Error, ENOENT);
    EXPECT_EQ(missing.ExitCode, -1);
}

// A program is looked up along $PATH first, then at the places also tried; only executable files
// count.
TEST(TQtSystemSeams, FindsProgramsAlongThePathThenAtThePlacesAlsoTried) {
    // bin stands in for $PATH and other for the also-tried places. Each gets one executable file
    // and one file without execute bits.
    test::TempFolder bin, other;
    const auto write = [](const std::string& path, mode_t mode) {
        std::ofstream(path) << "#!/bin/sh\n";
        chmod(path.c_str(), mode);
    };
    write(bin.Path() + "/tool", 0755);
    write(bin.Path() + "/plain", 0644);
    write(other.Path() + "/tool64", 0755);
    write(other.Path() + "/plain64", 0644);
    // PATH holds only bin while this test runs.
    const test::EnvironmentScope path("PATH", bin.Path().c_str());
    TQtSystemSeams seams;
    const std::string fallback = other.Path() + "/tool64", notExecutable = other.Path() + "/plain64";
    // A PATH hit beats the fallback. A non-executable file and a folder are skipped in favour of
    // the executable fallback. A non-executable file on PATH is not found. When nothing qualifies,
    // the result is "".
    struct TCase {
        const char* Name;
        std::vector<std::string> AlsoTried;
        std::string Expected;
    } cases[] = {
        {"tool", {fallback}, bin.Path() + "/tool"},
        {"missing", {notExecutable, other.Path(), fallback}, fallback},
        {"plain", {}, ""},
        {"missing", {notExecutable, other.Path() + "/none"}, ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(seams.FindProgram(c.Name, c.AlsoTried), c.Expected) << c.Name;
}

// All five buttons an overwrite question can offer; the order of the results checked below follows
// this set.
constexpr TMessageButtons kOverwrite = mbYes | mbNo | mbCancel | mbNoToAll | mbYesToAll;

TEST(TQtSystemSeams, TheInstalledDialogAnswersMessages) {
    TQtSystemSeams seams;
    QStringList seen;
    TMessageKind seenKind = mtWarning;
    TMessageButtons seenButtons;
    TQtSystemSeams::SetMessageDlgHandler(
        [&](const QString& msg, TMessageKind kind, TMessageButtons buttons, const QString& title) {
            seen << msg << title;
            seenKind = kind;
            seenButtons = buttons;
            return mrYesToAll;
        });
    EXPECT_EQ(seams.MessageDlg(QStringLiteral("上書き?"), mtConfirmation, kOverwrite, QStringLiteral("Quorvex")), mrYesToAll);
    TQtSystemSeams::SetMessageDlgHandler(nullptr);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("上書き?"), QStringLiteral("Quorvex")}));
    EXPECT_EQ(seenKind, mtConfirmation);
    EXPECT_TRUE(seenButtons == kOverwrite);
}

// Presses the button at `index` of the open stand-in box (-1: closes the window instead) once
// the box is shown; records the box's buttons.
void AnswerStandInBox(int index, QStringList* buttonTexts) {
    // The callback runs once the modal box's event loop is running. Hidden buttons are skipped, so
    // index and the recorded count cover only the visible buttons.
    QTimer::singleShot(0, [index, buttonTexts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : box->buttons()) {
            if (button->isHidden()) continue;
            buttons << button;
            *buttonTexts << button->text();
        }
        // Closing the window instead of pressing a button gives mrCancel in the cases below, even
        // when the box has no Cancel button.
        if (index < 0) box->close();
        else buttons.at(index)->click();
    });
}

// The box shows exactly one button per requested flag, and closing the window always gives
// mrCancel. mbAll alone shows one button, which answers mrAll.
TEST(TQtSystemSeams, StandInBoxGivesTheDesignResults) {
    TQtSystemSeams seams;
    struct TCase {
        TMessageButtons Buttons;
        int Press;       // -1: close the window
        TMessageResult Result;
        int ButtonCount;
    };
    const TCase cases[] = {{mbOK, 0, mrOk, 1},
                           {mbOK, -1, mrCancel, 1},
                           {mbYes | mbNo | mbCancel, -1, mrCancel, 3},
                           {kOverwrite, -1, mrCancel, 5},
                           {mbAll, 0, mrAll, 1}};
    for (const TCase& c : cases) {
        QStringList texts;
        AnswerStandInBox(c.Press, &texts);
        EXPECT_EQ(seams.MessageDlg(QStringLiteral("m"), mtConfirmation, c.Buttons, QStringLiteral("t")), c.Result)
            << c.Buttons.Bits();
        EXPECT_EQ(texts.size(), c.ButtonCount) << c.Buttons.Bits();
    }
    // Each button gives its own result, whatever the order the box shows them in.
    const TMessageResult results[] = {mrYes, mrNo, mrCancel, mrNoToAll, mrYesToAll};
    // Buttons are found by standard-button kind rather than by position, so each press checks its
    // own result regardless of layout order.
    for (int i = 0; i < 5; ++i) {
        QStringList texts;
        QTimer::singleShot(0, [i] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const QMessageBox::StandardButton order[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel,
                                                         QMessageBox::NoToAll, QMessageBox::YesToAll};
            box->button(order[i])->click();
        });
        EXPECT_EQ(seams.MessageDlg(QStringLiteral("m"), mtConfirmation, kOverwrite, QStringLiteral("t")), results[i]) << i;
    }
}

}  // namespace
}  // namespace qv
