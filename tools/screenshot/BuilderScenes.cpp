#include "tools/screenshot/BuilderScenes.h"

#include <unistd.h>

#include <QTabWidget>

#include "builder/TBuilderLanguage.h"
#include "builder/TfrmBuilderMain.h"
#include "builder/TfrmVersionInfo.h"
#include "common/version.h"
#include "platform/os/FileIO.h"
#include "platform/os/SystemInfo.h"
#include "platform/res/TModuleResources.h"
#include "platform/qt/QtText.h"
#include "tools/screenshot/TScreenshotScenes.h"

namespace qv {

std::string SceneProgramDir() {
    const std::string dir = GetProgramDir();
    if (FileExists(dir + "quorbuild")) TModuleResources::SetSelfFile(dir + "quorbuild");
    // Scenes show the builder as the desktop starts it, in its own folder, where it finds the
    // default templates; the pictures then do not depend on where the command was run. A folder
    // that cannot be entered only leaves the template list empty.
    const bool entered = ::chdir(dir.c_str()) == 0;
    static_cast<void>(entered);
    return dir;
}

std::unique_ptr<QWidget> MakeBuilderScene(const QString& projectPath, int page, TDisplayLanguage language) {
    TBuilderPlaces places;
    places.ProgramDir = SceneProgramDir();
    TBuilderLanguage::Apply(language, places.ProgramDir);
    places.UserName = "qvscreenshot-scene";  // a settings file that nobody writes
    auto window = std::make_unique<TfrmBuilderMain>(places, std::vector<std::string>{QToPath(projectPath)});
    window->CreateDialogs();
    window->show();
    window->findChild<QTabWidget*>(QStringLiteral("pgcMain"))->setCurrentIndex(page);
    return window;
}

std::unique_ptr<QWidget> MakeAboutScene(TDisplayLanguage language) {
    const std::string dir = SceneProgramDir();
    TBuilderLanguage::Apply(language, dir);
    InitAppVersionFromModule();
    auto about = std::make_unique<TfrmVersionInfo>(dir);
    about->show();
    return about;
}

namespace {

#ifndef QV_EXAMPLE_PROJECT
#define QV_EXAMPLE_PROJECT "examples/sample/sample.ipp"
#endif

// The screenshot command links this file in; its scenes join the table before main runs.
const bool kRegistered = [] {
    const QString project = QStringLiteral(QV_EXAMPLE_PROJECT);
    TScreenshotScenes::Register(QStringLiteral("builder-package-info"),
                                QStringLiteral("builder window, page パッケージ情報, example project"),
                                [project] { return MakeBuilderScene(project, 0); });
    TScreenshotScenes::Register(QStringLiteral("builder-language"),
                                QStringLiteral("builder window, page 言語とテキスト, example project"),
                                [project] { return MakeBuilderScene(project, 1); });
    TScreenshotScenes::Register(QStringLiteral("builder-about"),
                                QStringLiteral("about dialog with the versions of the builder and the compiler library"),
                                [] { return MakeAboutScene(); });
    constexpr TDisplayLanguage kEnglish = TDisplayLanguage::English;
    TScreenshotScenes::Register(QStringLiteral("builder-package-info-en"),
                                QStringLiteral("builder window in English, page Package, example project"),
                                [project] { return MakeBuilderScene(project, 0, kEnglish); });
    TScreenshotScenes::Register(QStringLiteral("builder-language-en"),
                                QStringLiteral("builder window in English, page Languages and texts, example project"),
                                [project] { return MakeBuilderScene(project, 1, kEnglish); });
    TScreenshotScenes::Register(QStringLiteral("builder-about-en"), QStringLiteral("about dialog in English"),
                                [] { return MakeAboutScene(kEnglish); });
    return true;
}();

}  // namespace
}  // namespace qv
