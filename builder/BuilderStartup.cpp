/*
 * Starts the builder in a fixed order. First the display language is chosen from the settings file
 * or the locale and its translators are installed. Next the window icon is built from the built-in
 * default package icon, and the main window is made from the program's arguments. When the message
 * dialog is compiled in, it is made after the main window and recaptioned, and only then does the
 * main window make its own dialogs. RunBuilder shows the window, lets an optional report run after
 * the first showing, and hands control to Qt's event loop.
 */
#include "builder/BuilderStartup.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include "builder/BuilderResources.h"
#include "builder/TBuilderLanguage.h"
#include "builder/TBuilderReport.h"
#include "builder/TfrmBuilderMain.h"
#include "builder/core/TBuilderSettings.h"
#include "common/version.h"
#include "icon/TQVIcon.h"
#include "platform/io/TMemoryStream.h"
#include "platform/qt/QtText.h"
#include "platform/text/TIniFile.h"
#ifdef QV_HAVE_MESSAGE_DIALOG
#include "common/ui/qvMessageDlgFormW.h"
#endif

namespace qv {

// Apply first removes every translator it installed, so calling this after
// InstallBuilderTranslations replaces the chosen language with Japanese.
bool InstallQtTranslations(QApplication&) { return TBuilderLanguage::Apply(TDisplayLanguage::Japanese, std::string()); }

TDisplayLanguage InstallBuilderTranslations(const TBuilderPlaces& places) {
    const std::string settings = places.SettingsFileToRead();
    // An empty path means there is no settings file to read, so default settings decide, with the
    // locale as the fallback.
    const TDisplayLanguage language =
        TBuilderLanguage::Chosen(settings.empty() ? TBuilderSettings() : TBuilderSettings::Read(TIniFile(settings)));
    TBuilderLanguage::Apply(language, places.ProgramDir);
    return language;
}

QIcon BuilderWindowIcon() {
    // The icon file as the container writes it, read by Qt's icon-file reader image by image.
    TQVIcon icon;
    icon.LoadFromResourceName(kDefaultPackageIconResource);
    TMemoryStream stream;
    icon.SaveToStream(stream);
    QByteArray bytes(reinterpret_cast<const char*>(stream.Data().data()), qsizetype(stream.Data().size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ICO");
    QIcon result;
    for (int i = 0; i < reader.imageCount(); ++i)
        if (reader.jumpToImage(i)) result.addPixmap(QPixmap::fromImage(reader.read()));
    return result;
}

std::unique_ptr<TfrmBuilderMain> StartBuilder(QApplication& app, TBuilderPlaces places) {
    app.setApplicationName(QStringLiteral("QuorvaneBuilder"));
    InstallBuilderTranslations(places);
    QApplication::setWindowIcon(BuilderWindowIcon());
    // Ties the windows to the installed desktop entry, so the desktop shows its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.Quorbuild"));
    InitAppVersionFromModule();
    std::vector<std::string> arguments;
    // mid(1) drops the first argument, the program's own path, so only the user's arguments reach
    // the window.
    for (const QString& argument : app.arguments().mid(1)) arguments.push_back(QToPath(argument));
    auto main = std::make_unique<TfrmBuilderMain>(std::move(places), std::move(arguments));
#ifdef QV_HAVE_MESSAGE_DIALOG
    InstallMessageDlgW();
    EnsureMessageDlgForm();
    // The Apply call at the start found no dialog yet and skipped its buttons, so they are
    // captioned here, once the dialog exists.
    TBuilderLanguage::TranslateMessageDialog();
#endif
    main->CreateDialogs();
    return main;
}

int RunBuilder(QApplication& app) {
    std::unique_ptr<TBuilderReport> report;
    if (TBuilderReport::Requested()) report = std::make_unique<TBuilderReport>();
    // StartBuilder takes places by value, so this copy stays here for the report after the window
    // is shown.
    const TBuilderPlaces places = TBuilderPlaces::FromSystem();
    const std::unique_ptr<TfrmBuilderMain> main = StartBuilder(app, places);
    main->show();
    if (report) report->AfterFirstShowing(*main, places);
    return app.exec();
}

}  // namespace qv
