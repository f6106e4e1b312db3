#include "runtime/TDropFileSource.h"

#include <QDrag>
#include <QList>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "runtime/FileSystemPaths.h"

namespace qv {

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

TDropFileSource::TDragRunner& DragRunner() {
    static TDropFileSource::TDragRunner runner;
    return runner;
}

}  // namespace

// The drag's data: the URL list, produced when a target first asks for it and kept for the
// drag's further requests.
class TDropFileMimeData : public QMimeData {
public:
    explicit TDropFileMimeData(TDropFileSource* source) : FSource(source) {}

    QStringList formats() const override { return {kUriList}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == kUriList; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType != kUriList) return {};
        if (!FDropped) {
            FDropped = true;
            if (FSource) FFiles = FSource->Dropped();
        }
        QList<QUrl> urls;
        for (const std::string& file : FFiles) urls << QUrl::fromLocalFile(PathToQ(file));
        if (type.id() == QMetaType::QVariantList) {
            QVariantList list;
            for (const QUrl& url : urls) list << url;
            return list;
        }
        QByteArray text;
        for (const QUrl& url : urls) text += url.toEncoded() + "\r\n";
        return text;
    }

private:
    QPointer<TDropFileSource> FSource;
    mutable bool FDropped = false;
    mutable std::vector<std::string> FFiles;
};

TDropFileSource::TDropFileSource(QObject* parent) : QObject(parent) {}

std::vector<std::string> TDropFileSource::Dropped() {
    FFiles.clear();
    if (FOnDrop) FOnDrop();
    return FFiles;
}

void TDropFileSource::Execute(QWidget* source, const QPixmap& image, const QPoint& hotSpot) {
    auto* drag = new QDrag(source);
    drag->setMimeData(new TDropFileMimeData(this));
    if (!image.isNull()) {
        drag->setPixmap(image);
        drag->setHotSpot(hotSpot);
    }
    // Move only: the target takes the files out of the temporary folder.
    if (DragRunner()) {
        DragRunner()(*drag, Qt::MoveAction);
        drag->deleteLater();
        return;
    }
    // The platform deletes the drag when it is done with it; under X11 that is when the target
    // has finished reading the data, which targets that read at the drop do after exec returns.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

TDropFileSource::TDragRunner TDropFileSource::ReplaceDragRunner(TDragRunner runner) {
    TDragRunner previous = std::move(DragRunner());
    DragRunner() = std::move(runner);
    return previous;
}

}  // namespace qv
