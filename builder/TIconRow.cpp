/*
 * Makes list rows that each own a loaded icon and draw its thumbnail lazily. Make loads the file
 * before anything else, so a file that throws leaves no row; AppendAll hands raw pointers to the
 * QTreeWidget, which owns the rows from then on. The first request for a row's picture builds it
 * with MakeThumbnail, which draws on white only as wide as the image slots reach; slots marked
 * ByCaller are filled here with a decoded PNG or a bitmap drawn on white, scaled into the slot.
 * The pixmap is cached for later paints.
 */
#include "builder/TIconRow.h"

#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>

#include "builder/TImageSurface.h"
#include "builder/core/IconPictures.h"
#include "common/PathEdit.h"
#include "platform/qt/QtText.h"

namespace qv {

namespace {
// Pre-incremented for each new row, so serials start at 1 and no two rows of one run share one.
uint64_t GIconSerials = 0;

// A picture of an image the thumbnail scales or decodes: a PNG image decoded, a bitmap image
// (of 256 pixels) drawn on white.
QImage CallerImage(const TQVIcon& icon, int index) {
    if (icon.IsPngImage(index)) {
        const Bytes png = icon.GetPngImage(index);
        QImage image;
        // The length is capped to the int range loadFromData takes; a PNG that cannot be decoded
        // gives a null image.
        image.loadFromData(png.data(), int(std::min<size_t>(png.size(), INT32_MAX)), "PNG");
        return image;
    }
    const TIconDirEntry entry = icon.GetEntry(index);
    // A width or height of 0 in the directory entry stands for 256, as in icon file directories.
    QImage image(entry.Width ? entry.Width : 256, entry.Height ? entry.Height : 256, QImage::Format_RGB32);
    image.fill(Qt::white);
    TImageSurface surface(image);
    if (DrawIconImage(icon, index, 0, 0, surface)) TImageSurface::MakeOpaque(image);
    return image;
}

void DrawCallerImages(const TQVIcon& icon, const std::vector<TThumbnailSlot>& places, QImage& strip) {
    QPainter painter;
    for (size_t i = 0; i < places.size(); ++i) {
        if (!places[i].ByCaller) continue;
        // The painter begins only at the first caller slot, so an icon without one never opens a
        // painter on the strip.
        if (!painter.isActive()) {
            painter.begin(&strip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        }
        // Slot i belongs to image i of the icon; the picture is scaled smoothly into the slot's
        // rectangle.
        painter.drawImage(QRect(places[i].X, 0, places[i].Width, places[i].Height), CallerImage(icon, int(i)));
    }
}

}  // namespace

TIconRow::TIconRow() : FIcon(std::make_unique<TQVIcon>()), FSerial(++GIconSerials) {
    // Editable, so the caption can be changed in place.
    setFlags(flags() | Qt::ItemIsEditable);
}

QImage TIconRow::Thumbnail() const {
    // The cached picture may be narrower than the thumbnail size; the rest of this white image
    // stays white.
    QImage thumbnail(FThumbnailSize, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    painter.drawPixmap(0, 0, data(0, Qt::DecorationRole).value<QPixmap>());
    return thumbnail;
}

QVariant TIconRow::data(int column, int role) const {
    if (column != 0 || role != Qt::DecorationRole) return QTreeWidgetItem::data(column, role);
    // Only column 0's picture is built here, once; later requests return the cached pixmap.
    if (FPicture.isNull())
        FPicture = QPixmap::fromImage(MakeThumbnail(*FIcon, FThumbnailSize), Qt::NoFormatConversion);
    return FPicture;
}

QImage TIconRow::MakeThumbnail(const TQVIcon& icon, QSize size) {
    const std::vector<TThumbnailSlot> places = ThumbnailSlots(icon, size.height());
    // The width is what the slots cover, kept between 1 and the thumbnail width: slots covering
    // 300 pixels in a 200-wide thumbnail give 200, no slots give 1.
    QImage image(std::clamp(ThumbnailCoverage(places), 1, size.width()), size.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    TImageSurface surface(image);
    if (DrawIconThumbnail(icon, places, surface)) TImageSurface::MakeOpaque(image);
    // Caller images are drawn after the shared drawer's images, into their own slots.
    DrawCallerImages(icon, places, image);
    return image;
}

std::unique_ptr<TIconRow> TIconRow::Make(const std::string& path, QSize thumbnailSize) {
    auto row = std::make_unique<TIconRow>();
    // If loading throws, the unique_ptr frees the half-made row.
    row->FIcon->LoadFromFile(path);
    row->FThumbnailSize = thumbnailSize;
    row->setText(0, PathToQ(ExtractFileName(path)));
    row->setText(1, QString::number(row->FIcon->Count()));
    return row;
}

void TIconRow::AppendAll(QTreeWidget& list, std::vector<std::unique_ptr<TIconRow>> rows) {
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    // release passes ownership to the list, which takes the items in addTopLevelItems.
    for (std::unique_ptr<TIconRow>& row : rows) items.append(row.release());
    list.addTopLevelItems(items);
}

TIconRow* TIconRow::Append(QTreeWidget& list, const std::string& path, QSize thumbnailSize) {
    // The icon is read before the row joins the list, so a file that fails leaves no row.
    std::unique_ptr<TIconRow> row = Make(path, thumbnailSize);
    TIconRow* added = row.get();
    std::vector<std::unique_ptr<TIconRow>> rows;
    rows.push_back(std::move(row));
    AppendAll(list, std::move(rows));
    return added;
}

// Also nullptr for an index out of range, since topLevelItem then returns null.
TIconRow* TIconRow::At(QTreeWidget& list, int index) { return dynamic_cast<TIconRow*>(list.topLevelItem(index)); }

}  // namespace qv
