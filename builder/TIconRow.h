#pragma once
// One row of the icon list: the icon's file name as caption, its image count, and the whole icon
// file in a container the row owns (freed with the row). Its picture is the row's thumbnail: all
// images side by side on a strip of the thumbnail size, drawn when the list first asks for it,
// so that a list of a thousand icons draws only the rows in view.
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QTreeWidgetItem>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "icon/TQVIcon.h"

class QTreeWidget;

namespace qv {

class TIconRow : public QTreeWidgetItem {
public:
    TIconRow();

    TQVIcon& Icon() { return *FIcon; }
    const TQVIcon& Icon() const { return *FIcon; }
    // Tells this row's icon from every other icon loaded by this run, for as long as it runs.
    uint64_t Serial() const { return FSerial; }
    QString Caption() const { return text(0); }
    // The thumbnail as the list shows it: the thumbnail size, white where no image is.
    QImage Thumbnail() const;
    // The row picture is the thumbnail, made on the first request.
    QVariant data(int column, int role) const override;

    // A row for the icon file at path, not yet in a list: loads it, captions it with the file
    // name and counts its images. A file that cannot be read throws the container's error.
    static std::unique_ptr<TIconRow> Make(const std::string& path, QSize thumbnailSize);
    // Appends the rows at the end of the list in one insertion, which a thousand rows need.
    static void AppendAll(QTreeWidget& list, std::vector<std::unique_ptr<TIconRow>> rows);
    // Make and append one row; a file that cannot be read leaves no row behind.
    static TIconRow* Append(QTreeWidget& list, const std::string& path, QSize thumbnailSize);
    // The rows in list order; nullptr for a row that is not an icon row.
    static TIconRow* At(QTreeWidget& list, int index);

    // The icon's images drawn on white, on the part of a strip of the given size that they
    // cover (at least one pixel wide): the rest of a thumbnail is white anyway, and a thousand
    // rows need not fill it. 256-pixel images are scaled down to the strip's height.
    static QImage MakeThumbnail(const TQVIcon& icon, QSize size);

private:
    std::unique_ptr<TQVIcon> FIcon;
    uint64_t FSerial;
    QSize FThumbnailSize;
    mutable QPixmap FPicture;  // null until first asked for
};

}  // namespace qv
