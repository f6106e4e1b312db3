#pragma once
// The drag source of the icon list (dfsIcons): a Qt drag offering files as URLs with the move
// action only, showing the dragged icons under the pointer. The files need not exist when the
// drag starts: the first time a drop target asks for the URLs, the drop event runs and fills the
// file list, and the target gets the list as it then stands (an empty list offers no files).
// Each drag keeps that list for itself, so a target that asks again after the release, or after
// a later drag has started, gets the same files.
#include <QObject>
#include <QPixmap>
#include <QPoint>

#include <functional>
#include <string>
#include <vector>

class QDrag;
class QWidget;

namespace qv {

class TDropFileSource : public QObject {
    Q_OBJECT
public:
    using TDropEvent = std::function<void()>;
    // Runs a drag to its end with the allowed actions; the real one is QDrag::exec.
    using TDragRunner = std::function<void(QDrag& drag, Qt::DropActions allowed)>;

    explicit TDropFileSource(QObject* parent = nullptr);

    void ClearFiles() { FFiles.clear(); }
    void AddFile(const std::string& path) { FFiles.push_back(path); }
    const std::vector<std::string>& Files() const { return FFiles; }

    // Raised once per drag, when the target first asks for the data.
    void SetOnDrop(TDropEvent onDrop) { FOnDrop = std::move(onDrop); }
    // Starts the drag from the widget, showing the image with its hot spot under the pointer
    // (none when it is null), and returns when the pointer is released or the drag cancelled.
    // Under X11 a target may ask for the data after that: the platform keeps the drag until the
    // target says it has finished.
    void Execute(QWidget* source, const QPixmap& image = {}, const QPoint& hotSpot = {});

    // Puts another runner in force (nullptr: the real one) and returns the one it replaces; for
    // tests, which cannot run the window system's drag loop.
    static TDragRunner ReplaceDragRunner(TDragRunner runner);

private:
    friend class TDropFileMimeData;
    // Runs the drop event over an empty list and returns the files it listed.
    std::vector<std::string> Dropped();

    std::vector<std::string> FFiles;
    TDropEvent FOnDrop;
};

}  // namespace qv
