#pragma once
// The builder's program start: the application title, its own version, its windows in order
// (main window, message dialog, language list dialog, about dialog), then the message loop.
#include <memory>

#include <QIcon>

#include "builder/core/TBuilderPlaces.h"
#include "builder/core/TDisplayLanguage.h"

class QApplication;

namespace qv {

class TfrmBuilderMain;

// Qt's own texts (file, folder and font dialogs, the context menus of text fields) in Japanese,
// from Qt's installed translations. False when they are not installed: those texts then stay in
// English.
bool InstallQtTranslations(QApplication& app);
// The display language of the settings file of places (or of the locale, when it holds no
// choice), with the translators it needs; the builder's windows are made after it.
TDisplayLanguage InstallBuilderTranslations(const TBuilderPlaces& places);
// The builder's own icon for its windows: the built-in default package icon, every image of it.
QIcon BuilderWindowIcon();

// Everything of the start up to the message loop; the arguments are those of the application.
std::unique_ptr<TfrmBuilderMain> StartBuilder(QApplication& app, TBuilderPlaces places = TBuilderPlaces::FromSystem());
int RunBuilder(QApplication& app);

}  // namespace qv
