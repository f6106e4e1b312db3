#pragma once
// Icon rows read from several files before any joins the list: the rows are appended in one
// insertion (a thousand single insertions cost more than reading the files), and the files
// that could not be read can be reported together afterwards.
#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QTreeWidget;

namespace qv {

class TIconRow;

class TIconFileBatch {
public:
    explicit TIconFileBatch(QSize thumbnailSize);
    ~TIconFileBatch();

    // Reads the file into a new row; a file that cannot be read throws the container's error.
    void Load(const std::string& path);
    // As Load, but a file that cannot be read is remembered instead.
    void Add(const std::string& path);

    size_t Rows() const { return FRows.size(); }
    const std::vector<std::string>& Failed() const { return FFailed; }
    // "アイコンの読み込みに失敗" and the names of the files that could not be read, one a line;
    // a long list ends in how many more there were, so the box still fits on the screen.
    QString FailureMessage() const;

    // Appends the rows read so far at the end of the list, in one insertion, and lets go of them.
    void AppendTo(QTreeWidget& list);

private:
    QSize FThumbnailSize;
    std::vector<std::unique_ptr<TIconRow>> FRows;
    std::vector<std::string> FFailed;
};

}  // namespace qv
