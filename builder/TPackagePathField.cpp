/*
 * Shows a file path in a label, eliding its middle when the label is narrower than the text, and
 * keeps the whole path in the tool tip. SetPath stores the path and redraws the label, and
 * resizeEvent elides again for each new width. The context menu holds one action, which opens the
 * path's folder through the system seam and is enabled only while a path is set.
 */
#include "builder/TPackagePathField.h"

#include <QAction>
#include <QFontMetricsF>
#include <QUrl>

#include <cmath>

#include "builder/TKeptText.h"
#include "common/PathEdit.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TSystemSeams.h"


namespace qv {

TPackagePathField::TPackagePathField(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("stbMainPackage"));
    // Plain text, so a path containing markup characters shows as typed.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    FOpenFolder = new QAction(this);
    TKeptText(FOpenFolder).translate("TPackagePathField", QT_TRANSLATE_NOOP("TPackagePathField", "フォルダを開く(&O)"));
    FOpenFolder->setObjectName(QStringLiteral("actOpenPackageFolder"));
    FOpenFolder->setEnabled(false);
    connect(FOpenFolder, &QAction::triggered, this, &TPackagePathField::OpenFolder);
    addAction(FOpenFolder);
}

void TPackagePathField::SetPath(const std::string& path) {
    FPath = path;
    setToolTip(PathToQ(path));
    FOpenFolder->setEnabled(!path.empty());
    ShowElided();
    // The wanted width changes with the path, so the layout is told to ask sizeHint again.
    updateGeometry();
}

int TPackagePathField::WholeWidth() const {
    // Rounded up: a width rounded down would not hold the text, which would then be cut.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(PathToQ(FPath)))) + 1;
}

QSize TPackagePathField::sizeHint() const {
    const QMargins margins = contentsMargins();
    return QSize(WholeWidth() + margins.left() + margins.right(), QLabel::sizeHint().height());
}

// Width 0 lets the field shrink to nothing; ShowElided then cuts the text to fit.
QSize TPackagePathField::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void TPackagePathField::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowElided();
}

void TPackagePathField::ShowElided() {
    const QString whole = PathToQ(FPath);
    const int room = contentsRect().width();
    // Compares against the rounded-up WholeWidth, so a path that fits by that width is shown
    // unchanged, and only a wider one is elided to the room.
    setText(WholeWidth() <= room ? whole : fontMetrics().elidedText(whole, Qt::ElideMiddle, room));
}

void TPackagePathField::OpenFolder() {
    // ExtractFileDir drops the file name, and the folder opens as a local file URL.
    if (!FPath.empty()) Seams().OpenUrl(QUrl::fromLocalFile(PathToQ(ExtractFileDir(FPath))));
}

}  // namespace qv
