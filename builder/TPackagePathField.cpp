#include "builder/TPackagePathField.h"

#include <QAction>
#include <QUrl>

#include "builder/BuilderText.h"
#include "common/PathEdit.h"
#include "platform/qt/TSystemSeams.h"

namespace qv {

TPackagePathField::TPackagePathField(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("stbMainPackage"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    FOpenFolder = new QAction(QString::fromUtf8("フォルダを開く(&O)"), this);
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
    updateGeometry();
}

QSize TPackagePathField::sizeHint() const {
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(PathToQ(FPath)) + margins.left() + margins.right(),
                 QLabel::sizeHint().height());
}

QSize TPackagePathField::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void TPackagePathField::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowElided();
}

void TPackagePathField::ShowElided() {
    const QString whole = PathToQ(FPath);
    setText(width() > 0 ? fontMetrics().elidedText(whole, Qt::ElideMiddle, contentsRect().width()) : whole);
}

void TPackagePathField::OpenFolder() {
    if (!FPath.empty()) Seams().OpenUrl(QUrl::fromLocalFile(PathToQ(ExtractFileDir(FPath))));
}

}  // namespace qv
