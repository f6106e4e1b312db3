/*
 * Implements the seams with Qt dialogs and the platform's child-process functions. MessageDlg goes
 * to a handler kept in one function-local static that every instance shares, and falls back to a
 * QMessageBox built from the button set. The three file dialogs share one preparation step, which
 * turns the design's filter string into Qt name filters and maps the filter index, counted from 1,
 * both ways. RunProcessAndWait starts a child, waits for it in a nested event loop so windows keep
 * working, and only then collects its exit code.
 */
#include "platform/qt/TQtSystemSeams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

#include <map>
#include <memory>

#include "platform/qt/QtText.h"

namespace qv {

namespace {

TQtSystemSeams::TMessageDlgHandler& MessageDlgHandler() {
    // A function-local static, so the handler is created on first use and is one for the whole
    // program, whichever instance installs or uses it.
    static TQtSystemSeams::TMessageDlgHandler handler;
    return handler;
}

QMessageBox::Icon IconOfKind(TMessageKind kind) {
    switch (kind) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

// The stand-in for the project's dialog: the same buttons in the same order, the same results.
TMessageResult StandInMessageDlg(const QString& msg, TMessageKind kind, TMessageButtons buttons, const QString& title) {
    struct TButtonDef { TMessageButton Button; QMessageBox::StandardButton Standard; TMessageResult Result; };
    // The order of this table is the order the buttons are added. mbAll has no Qt standard button,
    // so NoButton marks it and a text button "All" with the accept role stands in.
    static const TButtonDef defs[] = {
        {mbYes, QMessageBox::Yes, mrYes},          {mbNo, QMessageBox::No, mrNo},
        {mbOK, QMessageBox::Ok, mrOk},             {mbCancel, QMessageBox::Cancel, mrCancel},
        {mbAbort, QMessageBox::Abort, mrAbort},    {mbRetry, QMessageBox::Retry, mrRetry},
        {mbIgnore, QMessageBox::Ignore, mrIgnore}, {mbAll, QMessageBox::NoButton, mrAll},
        {mbNoToAll, QMessageBox::NoToAll, mrNoToAll}, {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    };
    QMessageBox box(IconOfKind(kind), title, msg, QMessageBox::NoButton, QApplication::activeWindow());
    std::map<QAbstractButton*, TMessageResult> results;
    for (const TButtonDef& def : defs) {
        if (!buttons.Has(def.Button)) continue;
        QAbstractButton* button = def.Standard == QMessageBox::NoButton
                                      ? box.addButton(QMessageBox::tr("All"), QMessageBox::AcceptRole)
                                      : box.addButton(def.Standard);
        results[button] = def.Result;
    }
    // Closing the window answers mrCancel like the design's dialog: a box closes only through an escape
    // button of its own, so an invisible one stands there (in this stand-in Escape closes too).
    QPushButton* closeButton = box.addButton(QString(), QMessageBox::RejectRole);
    closeButton->hide();
    box.setEscapeButton(closeButton);
    box.exec();
    // A click on the hidden close button, or no click at all, finds nothing in the map and answers
    // mrCancel.
    auto found = results.find(box.clickedButton());
    return found == results.end() ? mrCancel : found->second;
}

void PrepareFileDialog(QFileDialog& dialog, const TFileDialogRequest& request) {
    dialog.setWindowTitle(request.Title);
    const QStringList filters = TQtSystemSeams::NameFilters(request.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1; with two filters, an index of 0 or 5 falls back to the first
        // filter.
        dialog.selectNameFilter(filters.value(request.FilterIndex - 1, filters.first()));
    }
    if (!request.InitialDir.isEmpty()) dialog.setDirectory(request.InitialDir);
    if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
    dialog.setDefaultSuffix(request.DefaultExt);
}

TFileDialogResult RunFileDialog(QFileDialog& dialog) {
    TFileDialogResult result;
    // Accepted also needs at least one selected file, so a result that is accepted always has a
    // File().
    result.Accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (result.Accepted) result.Files = dialog.selectedFiles();
    const int index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    // The selected filter is mapped back to a count from 1; a filter that is not among the
    // dialog's filters gives 1.
    result.FilterIndex = index < 0 ? 1 : index + 1;
    return result;
}

TFileDialogResult OpenDialog(const TFileDialogRequest& request, QFileDialog::FileMode mode) {
    QFileDialog dialog(request.Parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    PrepareFileDialog(dialog, request);
    return RunFileDialog(dialog);
}

// Waits for the child's end in a local event loop: woken by its pidfd, or by a slow poll where
// the kernel has none.
void WaitInEventLoop(int pid) {
    QEventLoop loop;
    // A descriptor of 0 or more is watched for readability; a negative one switches to a poll
    // every 50 ms.
    const int fd = OpenChildProcessExitFd(pid);
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer poll;
    if (fd >= 0) {
        notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    } else {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, pid] {
            if (!IsChildProcessRunning(pid)) loop.quit();
        });
        poll.start(50);
    }
    // Checked before the loop starts, so a child that ended before the notifier or timer was set
    // up does not leave the loop waiting for a signal that never comes.
    if (IsChildProcessRunning(pid)) loop.exec();
    // The notifier is destroyed before the descriptor it watches is closed.
    notifier.reset();
    if (fd >= 0) ::close(fd);
}

}  // namespace

void TQtSystemSeams::SetMessageDlgHandler(TMessageDlgHandler handler) {
    MessageDlgHandler() = std::move(handler);
}

QStringList TQtSystemSeams::NameFilters(const QString& designFilter) {
    QStringList parts = designFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in pairs, description then pattern, so a trailing description without a
    // pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& pattern = parts[i + 1];
        QString description = parts[i];
        const QString suffix = QLatin1Char('(') + pattern + QLatin1Char(')');
        // "Text (*.txt)|*.txt" ends in "(*.txt)", which is chopped to "Text " and appended again;
        // "Text|*.txt" gets a space, and both give "Text (*.txt)".
        if (description.endsWith(suffix)) description.chop(suffix.size());
        else description += QLatin1Char(' ');
        QString qtPattern = pattern;
        // Qt separates the patterns of one filter by spaces, the design by ';'.
        qtPattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << description + QLatin1Char('(') + qtPattern + QLatin1Char(')');
    }
    return filters;
}

TMessageResult TQtSystemSeams::MessageDlg(const QString& msg, TMessageKind kind, TMessageButtons buttons,
                                          const QString& title) {
    const TMessageDlgHandler& handler = MessageDlgHandler();
    return handler ? handler(msg, kind, buttons, title) : StandInMessageDlg(msg, kind, buttons, title);
}

void TQtSystemSeams::ShowErrorBox(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

TFileDialogResult TQtSystemSeams::OpenFile(const TFileDialogRequest& request) {
    return OpenDialog(request, QFileDialog::ExistingFile);
}

TFileDialogResult TQtSystemSeams::OpenFiles(const TFileDialogRequest& request) {
    return OpenDialog(request, QFileDialog::ExistingFiles);
}

TFileDialogResult TQtSystemSeams::SaveFile(const TFileDialogRequest& request) {
    QFileDialog dialog(request.Parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite confirmation is switched off unless the request asks for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    PrepareFileDialog(dialog, request);
    return RunFileDialog(dialog);
}

QString TQtSystemSeams::ChooseFolder(QWidget* parent, const QString& title, const QString& initialDir) {
    // QFileDialog returns an empty string when the dialog is cancelled, as the interface requires.
    return QFileDialog::getExistingDirectory(parent, title, initialDir, QFileDialog::ShowDirsOnly);
}

std::optional<QFont> TQtSystemSeams::ChooseFont(QWidget* parent, const QFont& initial, const QString& title) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent, title);
    // ok stays false when the dialog is cancelled, which becomes no font.
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

bool TQtSystemSeams::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void TQtSystemSeams::Beep() {
    QApplication::beep();
}

TProcessStart TQtSystemSeams::StartProcess(const std::vector<std::string>& argv, const std::string& workDir) {
    return StartChildProcess(argv, workDir);
}

bool TQtSystemSeams::IsProcessRunning(int pid) {
    return IsChildProcessRunning(pid);
}

bool TQtSystemSeams::KillProcess(int pid) {
    return KillChildProcess(pid);
}

TProcessRun TQtSystemSeams::RunProcessAndWait(const std::vector<std::string>& argv, const std::string& workDir) {
    TProcessRun run;
    run.Start = StartChildProcess(argv, workDir);
    // A child that could not start is never waited for; ExitCode keeps its -1.
    if (!run.Start.Started()) return run;
    WaitInEventLoop(run.Start.Pid);
    // The exit code is collected only after the wait, once the child is no longer running.
    run.ExitCode = WaitChildProcess(run.Start.Pid);
    return run;
}

std::string TQtSystemSeams::FindProgram(const std::string& name, const std::vector<std::string>& alsoTried) {
    // The $PATH search comes first; an entry of alsoTried is returned only when that search finds
    // nothing, and it is returned as it was given.
    const QString onPath = QStandardPaths::findExecutable(PathToQ(name));
    if (!onPath.isEmpty()) return QToPath(onPath);
    for (const std::string& path : alsoTried) {
        const QFileInfo file(PathToQ(path));
        // isFile keeps out folders, which can carry the executable bit too.
        if (file.isFile() && file.isExecutable()) return path;
    }
    return std::string();
}

}  // namespace qv
