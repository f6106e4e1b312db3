#pragma once
// The builder window as the screenshot command pictures it: the example project loaded, one
// scene per page.
#include <memory>
#include <string>

#include <QString>

#include "builder/core/TDisplayLanguage.h"

class QWidget;

namespace qv {

// The window with the project at projectPath open and the given page (0 or 1) in front, in the
// given display language. Built-in resources are read from the quorbuild program beside the
// running one, and the settings file is none, so the picture shows the designed window.
std::unique_ptr<QWidget> MakeBuilderScene(const QString& projectPath, int page,
                                          TDisplayLanguage language = TDisplayLanguage::Japanese);
// The about dialog as it is shown, with the compiler library beside the running program.
std::unique_ptr<QWidget> MakeAboutScene(TDisplayLanguage language = TDisplayLanguage::Japanese);
// The folder of the running program, with the built-in resources read from the quorbuild program
// there when it exists.
std::string SceneProgramDir();

}  // namespace qv
