/*
 * Makes a widget accept drops of local files. An event filter is installed on the widget, or on a
 * scroll area's viewport, and it accepts drags that carry at least one local file. On drop it
 * hands the file list and the drop point, in the widget's coordinates, to the handler.
 */
#include "platform/qt/TDropFileTarget.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/qt/QtText.h"

namespace qv {

namespace {

// A scroll area gets its drag events on its viewport, so the viewport is the one watched.
QWidget* DropSurface(QWidget* widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    return widget;
}

// Files are copied by default; a source that offers no copy gets its own proposal.
void AcceptFileDrag(QDropEvent* event) {
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

}  // namespace

// Parented to the widget, so the filter is deleted together with it.
TDropFileTarget::TDropFileTarget(QWidget* widget, THandler handler)
    : QObject(widget), FWidget(widget), FWatched(DropSurface(widget)), FHandler(std::move(handler)) {
    FWatched->setAcceptDrops(true);
    FWatched->installEventFilter(this);
}

// URLs that are not local files are left out, so a drag of web links alone yields an empty list
// and is refused.
QStringList TDropFileTarget::LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

std::vector<std::string> TDropFileTarget::PathBytes(const QStringList& files) {
    std::vector<std::string> paths;
    for (const QString& file : files) paths.push_back(QToPath(file));
    return paths;
}

bool TDropFileTarget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FWatched) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Drags without local files return false, so the widget still gets them and can handle
        // them itself.
        if (LocalFiles(drag->mimeData()).isEmpty()) return false;
        AcceptFileDrag(drag);
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = LocalFiles(drop->mimeData());
        if (files.isEmpty()) return false;
        AcceptFileDrag(drop);
        // The position is relative to the viewport and is mapped into the widget's coordinates
        // before the handler sees it.
        if (FHandler) FHandler(files, FWatched->mapTo(FWidget, drop->position().toPoint()));
        return true;
    }
    default:
        return false;
    }
}

}  // namespace qv
