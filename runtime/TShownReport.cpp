/*
 * Stands in for the system seams while a shown report is wanted, turning error boxes, questions
 * and opened folders into report lines instead of windows. AfterFirstShowing posts one task that
 * waits for the showing's events and may drive the copy-to dialog. The task then prints the report
 * to standard output and quits. FCopying sends error boxes into the copy lines only while that
 * copy runs.
 */
#include "runtime/TShownReport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QTimer>

#include <time.h>

#include <cstdio>

#include "runtime/QuorvexCopyToForm.h"
#include "runtime/QuorvexMainForm.h"
#include "runtime/TBannerImage.h"

namespace qv {
namespace {

long long MonotonicMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds become whole microseconds: 2 s and 500000 ns give 2000500.
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

QString Line(const char* name, const QString& value) {
    return QString::fromLatin1(name) + QStringLiteral(": ") + value + QLatin1Char('\n');
}

QString YesNo(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }

}  // namespace

bool TShownReport::Requested() { return !qEnvironmentVariableIsEmpty(kVariable); }

TShownReport::TShownReport() : FScope(*this) {}

void TShownReport::ShowErrorBox(const QString& message) {
    // An error of the copy comes after the report of the showing: it goes with the copy's lines.
    if (FCopying)
        FCopyLines << Line("error", message);
    else
        FErrors << message;
}

TMessageResult TShownReport::MessageDlg(const QString& msg, TMessageKind, TMessageButtons buttons, const QString&) {
    FCopyLines << Line("question", msg);
    // Answers Yes when the box offers it and OK otherwise, so the copy goes on without a click.
    return buttons.Has(mbYes) ? mrYes : mrOk;
}

bool TShownReport::OpenUrl(const QUrl& url) {
    FCopyLines << Line("opened", url.toLocalFile());
    return true;
}

void TShownReport::CopyIconsThroughDialog(TtntfrmQuorvex& window, const QString& folder) {
    if (window.tntbtnAgree->isVisible()) window.tntbtnAgree->click();
    TtntfrmIconPackCopyTo* dialog = tntfrmIconPackCopyTo;
    if (!dialog) return;
    // Posted first, so it runs inside the dialog's own event loop once the dialog is open.
    QTimer::singleShot(0, dialog, [this, dialog, folder] {
        FCopyLines << Line("copy_start", dialog->tnttxtFilePath->text());
        dialog->tnttxtFilePath->setText(folder);
        dialog->tntbtnStart->click();
        if (dialog->isVisible()) dialog->reject();
    });
    window.tntbtnCopyTo->click();
}

void TShownReport::AfterFirstShowing(TtntfrmQuorvex& window) {
    QTimer::singleShot(0, &window, [this, &window] {
        // Handles the events the showing posted, so the window's contents are settled before they
        // are read.
        QCoreApplication::processEvents();
        QString report = Line("shown_us", QString::number(MonotonicMicroseconds())) + Text(window);
        const QString copyTo = qEnvironmentVariable(kCopyVariable);
        if (!copyTo.isEmpty()) {
            FCopying = true;
            CopyIconsThroughDialog(window, copyTo);
            FCopying = false;
            report += FCopyLines.join(QString());
        }
        const QByteArray text = report.toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
        // Quitting ends app.exec, so the process exits once the report is printed.
        QCoreApplication::quit();
    });
}

QString TShownReport::Text(const TtntfrmQuorvex& window) const {
    QString errors;
    for (const QString& message : FErrors) errors += Line("error", message);
    for (int i = 0; i < window.tntlvIcon->count(); ++i) errors += Line("icon", window.tntlvIcon->item(i)->text());
    // characterCount includes the document's closing paragraph mark, hence the minus one: an empty
    // read-me reports 0. Error lines, then icon lines, follow agree_step.
    return Line("title", window.windowTitle()) + Line("application_title", QGuiApplication::applicationDisplayName()) +
           Line("banner", YesNo(window.tntimgBanner->isVisible())) +
           Line("languages", QString::number(window.tntcboIconPackLang->count())) +
           Line("language", window.tntcboIconPackLang->currentText()) +
           Line("icons", QString::number(window.tntlvIcon->count())) +
           Line("readme_chars", QString::number(window.tnttxtReadme->document()->characterCount() - 1)) +
           Line("agree_step", YesNo(window.tntbtnAgree->isVisible())) + errors;
}

}  // namespace qv
