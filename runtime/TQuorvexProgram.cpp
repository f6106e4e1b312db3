/*
 * Starts the windowed package. Run builds the application and sets the program-wide font, message
 * boxes, title and icon, then shows the main window with its copy-to dialog and runs the event
 * loop. The shown-report seams are made before the window, so boxes raised while it is built
 * already go to the report.
 */
#include "runtime/TQuorvexProgram.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>

#include <cstdlib>
#include <memory>

#include "common/ui/qvMessageDlgFormW.h"
#include "format/TPackageLayout.h"
#include "icon/TQVIcon.h"
#include "platform/os/SystemInfo.h"
#include "platform/qt/TEndOnSignals.h"
#include "platform/qt/TQvApplication.h"
#include "platform/res/TResourceChecks.h"
#include "runtime/IconImages.h"
#include "runtime/QuorvexCopyToForm.h"
#include "runtime/QuorvexMainForm.h"
#include "runtime/TDragFolderMark.h"
#include "runtime/TShownReport.h"

namespace qv {

int TQuorvexProgram::Run(int argc, char** argv) {
    // Only the start-up benchmark turns the resource checks off, to weigh what they cost.
    if (std::getenv("QUORVEX_BENCH_NO_CHECKS")) TResourceChecks::SetEnabled(false);
    // The application object comes first, because the font, title and icon calls below need it.
    TQvApplication app(argc, argv);
    TEndOnSignals endOnSignals;
    // Leftovers in the temp directory marked by TDragFolderMark are removed at start.
    TDragFolderMark::RemoveLeftBehind(GetTempDirectory());
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Tahoma"));
    QApplication::setFont(font);
    InstallMessageDlgW();
    std::unique_ptr<TShownReport> report;
    if (TShownReport::Requested()) report = std::make_unique<TShownReport>();
    QGuiApplication::setApplicationDisplayName(DefaultApplicationTitle(QCoreApplication::applicationFilePath()));
    QApplication::setWindowIcon(ApplicationIcon());

    TtntfrmQuorvex window;
    TtntfrmIconPackCopyTo copyTo(&window);
    window.show();
    if (report) report->AfterFirstShowing(window);
    return app.exec();
}

QString TQuorvexProgram::DefaultApplicationTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    // Keeps the name up to its first dot and lowercases all but its first letter: "ICONPACK.EXE"
    // gives "Iconpack", while "my.pack" gives "my".
    return name.left(1) + name.mid(1).toLower();
}

QIcon TQuorvexProgram::ApplicationIcon() {
    TQVIcon icon;
    try {
        icon.LoadFromResourceName(TPackageLayout::kMainIcon);
        return IconToQIcon(icon);  // its images are read here
    } catch (const std::exception&) {
        // Load or conversion failures fall back to an empty QIcon.
        return {};  // a module without a package icon (or with a damaged one) keeps the platform's
    }
}

}  // namespace qv
