/*
 * Builds the text report of an unattended run. While it lives it stands in as the system seams, so
 * message boxes, error boxes, URL opening and beeps only append lines to FEvents. Once the
 * window's first showing has been handled, a zero-delay timer runs Run: Found gathers what the
 * builder located, each command named in the variable is triggered in turn, the window is closed,
 * and the report followed by the events is written as UTF-8 to standard output before the
 * application quits.
 */
#include "builder/TBuilderReport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QUrl>

#include <cstdio>

#include "builder/TBuilderProject.h"
#include "builder/TfrmBuilderMain.h"
#include "builder/TfrmEditLanguageList.h"
#include "common/PathEdit.h"
#include "format/CompilerTexts.h"
#include "format/TCompilerLibrary.h"
#include "platform/os/FileIO.h"
#include "platform/qt/QtText.h"

namespace qv {
namespace {

// Each line has the form "name: value" with a newline, e.g. Line("beep", "yes") gives "beep:
// yes\n".
QString Line(const char* name, const QString& value) {
    return QString::fromLatin1(name) + QStringLiteral(": ") + value + QLatin1Char('\n');
}

QString YesNo(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }

// Loads the compiler library from the program folder only to ask its version; a failed load
// reports "error " and the library's message, a library without GetVersion reports "error no
// GetVersion".
QString LibraryVersion(const std::string& programDir) {
    TCompilerLibrary library;
    if (!library.Load(programDir)) return QStringLiteral("error ") + QString::fromStdString(library.Error());
    const QString version = library.HasGetVersion() ? QString::fromStdString(FormatCompilerVersion(library.GetVersion()))
                                                    : QStringLiteral("error no GetVersion");
    library.Unload();
    return version;
}

QString Languages(const TfrmBuilderMain& window) {
    return window.Project().LanguageNames().join(QStringLiteral(", "));
}

// For each language whether it has interface texts: "yes, no" for two languages, the second
// without (its template missing, say).
QString LanguageTexts(const TfrmBuilderMain& window) {
    QStringList present;
    for (const std::u16string& text : window.Project().SysTexts()) present << YesNo(!text.empty());
    return present.join(QStringLiteral(", "));
}

}  // namespace

bool TBuilderReport::Requested() { return !qEnvironmentVariableIsEmpty(kVariable); }

TBuilderReport::TBuilderReport() : FScope(*this) {}

TMessageResult TBuilderReport::MessageDlg(const QString& msg, TMessageKind, TMessageButtons buttons, const QString&) {
    FEvents << Line("message", msg);
    // A question offering No is answered No, any other message OK; kind and title play no part.
    return buttons.Has(mbNo) ? mrNo : mrOk;
}

void TBuilderReport::ShowErrorBox(const QString& message) { FEvents << Line("error", message); }

bool TBuilderReport::OpenUrl(const QUrl& url) {
    FEvents << Line("opened", url.toString());
    // Reports success although nothing is opened, so callers go on as after a real opening.
    return true;
}

void TBuilderReport::Beep() { FEvents << Line("beep", QStringLiteral("yes")); }

QString TBuilderReport::Found(const TfrmBuilderMain& window, const TBuilderPlaces& places) {
    // The program folder gets a trailing delimiter so file names can be appended to it directly.
    const std::string dir = AppendBackslash(places.ProgramDir);
    return Line("program_dir", PathToQ(dir)) + Line("library", LibraryVersion(dir)) + Line("languages", Languages(window)) +
           Line("language_texts", LanguageTexts(window)) +
           Line("readme", YesNo(FileExists(dir + "readme.txt"))) + Line("manual", YesNo(FileExists(dir + "manual.txt"))) +
           Line("settings_read", PathToQ(places.SettingsFileToRead()));
}

QString TBuilderReport::Run(TfrmBuilderMain& window, const TBuilderPlaces& places) {
    QString report = Found(window, places);
    // "actCompile,actCompress" runs two commands in that order; empty pieces, as in "a,,b", are
    // skipped.
    for (const QString& name : qEnvironmentVariable(kVariable).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!name.startsWith(QLatin1String("act"))) continue;  // "1" and the like only ask for the report
        // Commands are found by object name among the window's children.
        auto* action = window.findChild<QAction*>(name);
        if (!action) {
            report += Line("status", name + QStringLiteral(" is no command"));
            continue;
        }
        action->trigger();
        report += Line("status", name + QStringLiteral(" ") + window.findChild<QLabel*>(QStringLiteral("stbMainText"))->text());
    }
    // Closing as a user would lets the window write its settings, which the next lines look for.
    window.close();
    const std::string settings = places.SettingsFileToRead();
    // The value is empty when no settings file exists after closing.
    report += Line("settings_written", FileExists(settings) ? PathToQ(settings) : QString());
    // The events come last, in the order they happened.
    return report + FEvents.join(QString());
}

void TBuilderReport::AfterFirstShowing(TfrmBuilderMain& window, TBuilderPlaces places) {
    // The window is the timer's context, so the report runs once the event loop has handled the
    // showing; places is captured by value so it outlives this call.
    QTimer::singleShot(0, &window, [this, &window, places] {
        // Pending events are handled first, so the window is fully shown before any command runs.
        QCoreApplication::processEvents();
        const QByteArray text = Run(window, places).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

}  // namespace qv
