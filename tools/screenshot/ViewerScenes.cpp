/*
 * Builds the viewer's screenshot scenes from the example project. Two packages are compiled on
 * demand into one temporary folder per run. A scene loads one of them and shows the viewer inside
 * a multiple-document area so it gets a title bar. It then switches the viewer's language, widens
 * it to fit the texts and optionally passes the agreement. The folder is made on the first
 * SceneFolder call and removed at program exit. Registration only stores factories, so nothing is
 * compiled until a scene is created.
 */
#include "tools/screenshot/ViewerScenes.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "compiler/QuorcompExports.h"
#include "platform/res/TModuleResources.h"
#include "runtime/QuorvexCopyToForm.h"
#include "runtime/QuorvexMainForm.h"
#include "runtime/TQuorvexProgram.h"
#include "tools/screenshot/TScreenshotScenes.h"

namespace qv {
namespace {

// The folder of the run, made on first use and removed when the program ends.
class TSceneFolder {
public:
    // mkdtemp replaces the six trailing X characters in place and creates the folder. If it fails,
    // FFolder stays empty, and the package builders check for that before writing anything.
    TSceneFolder() {
        char pattern[] = "/tmp/qvsceneXXXXXX";
        if (const char* made = ::mkdtemp(pattern)) FFolder = made;
    }
    // Removal errors go into the error code, so the destructor never throws during exit.
    ~TSceneFolder() {
        std::error_code ignored;
        if (!FFolder.empty()) std::filesystem::remove_all(FFolder, ignored);
    }
    const std::string& Path() const { return FFolder; }

private:
    std::string FFolder;
};

// The example package, built once per run into the run's folder.
const std::string& SamplePackage() {
    // The path is cached across calls. It stays empty, and is returned empty, when no folder could
    // be made. A failed build throws and leaves it empty, so the next call compiles again.
    static std::string path;
    if (path.empty() && !SceneFolder().empty()) {
        const std::string project = std::string(QV_EXAMPLES_DIR) + "/sample/sample.ipp";
        const std::string package = SceneFolder() + "/sample.run";
        if (CompilePackage(project.c_str(), package.c_str(), 0) != 0)
            throw std::runtime_error("the example project does not build: " + project);
        path = package;
    }
    return path;
}

// The example project with the language texts every new project starts with (the builder's
// templates) in place of its own, built once per run.
const std::string& TemplateTextsPackage() {
    static std::string path;
    if (path.empty() && !SceneFolder().empty()) {
        // The whole example folder is copied so that its own texts can be overwritten without
        // touching the source.
        const std::filesystem::path project = SceneFolder() + "/templates";
        std::filesystem::copy(std::string(QV_EXAMPLES_DIR) + "/sample", project,
                              std::filesystem::copy_options::recursive);
        const char* const templates[] = {"japanese_sys.txt", "english_sys.txt"};
        // Template i becomes the copy's language file i: 0 is Japanese and 1 is English, matching
        // the language indexes the scenes pass.
        for (int i = 0; i < 2; ++i) {
            QFile source(QStringLiteral(QV_TEMPLATES_DIR "/") + QString::fromLatin1(templates[i]));
            if (!source.open(QIODevice::ReadOnly)) throw std::runtime_error("no language template");
            // Line ends become CRLF, and the file is written as UTF-16 little endian with its byte
            // order mark. size() counts 16-bit units, so the byte count is twice that.
            const QString text = QString::fromUtf8(source.readAll()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            QFile target(QString::fromStdString((project / ("sample_lang" + std::to_string(i) + "_sys.txt")).string()));
            if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write texts");
            target.write("\xFF\xFE", 2);
            target.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        }
        const std::string package = SceneFolder() + "/templates.run";
        if (CompilePackage((project / "sample.ipp").string().c_str(), package.c_str(), 0) != 0)
            throw std::runtime_error("the example project with the templates' texts does not build");
        path = package;
    }
    return path;
}

// The frame around a client of that size, at the desktop's top left, the desktop its size.
void FitFrame(QWidget& desktop, QMdiSubWindow& frame, const QSize& client) {
    // The decoration is the frame size minus its widget's size, and adding it to the client gives
    // the frame needed; expandedTo keeps the frame from shrinking. For example, a 400x300 frame
    // around a 390x270 widget with a 600x250 client gives 610x280, expanded to 610x300.
    frame.resize(frame.size().expandedTo(client + (frame.size() - frame.widget()->size())));
    frame.move(0, 0);
    desktop.resize(frame.size());
}

// The window with the title bar the desktop gives it.
std::unique_ptr<QWidget> Framed(std::unique_ptr<TtntfrmQuorvex> window) {
    auto desktop = std::make_unique<QMdiArea>();
    desktop->setObjectName(QStringLiteral("desktop"));
    const QSize client = window->size();
    // The area takes ownership of the released window and wraps it in a sub window.
    QMdiSubWindow* frame = desktop->addSubWindow(window.release(), Qt::Window);
    frame->show();
    FitFrame(*desktop, *frame, client);
    return desktop;
}

}  // namespace

const std::string& SceneFolder() {
    static TSceneFolder folder;
    return folder.Path();
}

std::unique_ptr<QWidget> MakeViewerScene(const std::string& packagePath, int language, bool agree,
                                         TtntfrmQuorvex** shown) {
    TModuleResources::SetSelfFile(packagePath);
    auto window = std::make_unique<TtntfrmQuorvex>();
    window->setWindowIcon(TQuorvexProgram::ApplicationIcon());
    // Parented to the window, so Qt deletes it together with the window; the pointer is not kept.
    new TtntfrmIconPackCopyTo(window.get());
    // Kept as a raw pointer because the owning pointer is moved into Framed below, and from then
    // on the scene owns the window.
    TtntfrmQuorvex* viewer = window.get();
    std::unique_ptr<QWidget> scene = Framed(std::move(window));
    scene->show();  // the first showing applies the first language
    // The selection handler is called explicitly after the index is set, and only when the wanted
    // language differs from the one already showing.
    if (language != viewer->tntcboIconPackLang->currentIndex()) {
        viewer->tntcboIconPackLang->setCurrentIndex(language);
        viewer->tntcboIconPackLangSelect();
    }
    // The texts of the language may want the window wider than designed, as it takes itself alone.
    auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    const int wanted = viewer->WindowSizeForTexts().width();
    if (frame && wanted > frame->contentsRect().width()) {
        // The frame grows by the shortfall, and the desktop is kept the same size as the frame.
        // For example, contents 490 wide in a 500-wide frame with 560 wanted gives a frame 570
        // wide.
        frame->resize(frame->width() + wanted - frame->contentsRect().width(), frame->height());
        scene->resize(frame->size());
    }
    if (agree) {
        viewer->tntbtnAgreeClick();
        // Selects the first icon after the agreement, if the list has any.
        if (QListWidgetItem* first = viewer->tntlvIcon->item(0)) first->setSelected(true);
    }
    // shown is optional; when it is null the viewer is simply not handed out, and it stays owned
    // by the returned scene.
    if (shown) *shown = viewer;
    return scene;
}

namespace {

std::unique_ptr<QWidget> ViewerScene(int language, bool agree) { return MakeViewerScene(SamplePackage(), language, agree); }

std::unique_ptr<QWidget> TemplateTextsScene(int language) { return MakeViewerScene(TemplateTextsPackage(), language, true); }

}  // namespace

// Indexes 0 and 1 are Japanese and English. The last scene skips the agreement so that the waiting
// state is shown.
void RegisterViewerScenes() {
    TScreenshotScenes::Register(QStringLiteral("viewer-sample-ja"),
                                QStringLiteral("the example package in Japanese, after the agreement"),
                                [] { return ViewerScene(0, true); });
    TScreenshotScenes::Register(QStringLiteral("viewer-sample-en"),
                                QStringLiteral("the example package in English, after the agreement"),
                                [] { return ViewerScene(1, true); });
    TScreenshotScenes::Register(QStringLiteral("viewer-new-project-ja"),
                                QStringLiteral("the example package with the Japanese texts a new project starts with"),
                                [] { return TemplateTextsScene(0); });
    TScreenshotScenes::Register(QStringLiteral("viewer-new-project-en"),
                                QStringLiteral("the example package with the English texts a new project starts with"),
                                [] { return TemplateTextsScene(1); });
    TScreenshotScenes::Register(QStringLiteral("viewer-sample-agree"),
                                QStringLiteral("the example package waiting for the agreement (Japanese)"),
                                [] { return ViewerScene(0, false); });
}

}  // namespace qv
