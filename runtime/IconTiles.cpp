/*
 * Builds the icon list's tile and mask for one icon. BuildIconTile fills both cells with the
 * background. It then either scales down the smallest image that covers the cell, or draws the
 * image FindImage picks at its own size, centred. Pictures with alpha go through DrawAlphaPicture,
 * which converts only the visible part and takes its mask from alpha. Other bitmaps go through
 * DrawBitmapImage, which draws the image and its mask at the same offset.
 */
#include "runtime/IconTiles.h"

#include <QRect>

#include <memory>

#include "icon/IconDrawing.h"
#include "icon/TQVIcon.h"
#include "platform/bitmap/TDIBitmap.h"
#include "platform/qt/TQImageSurface.h"
#include "runtime/IconImages.h"

namespace qv {
namespace {

QImage FilledCell(int width, int height, const QColor& background) {
    // A zero or negative size gives null images, which BuildIconTile returns without drawing.
    if (width <= 0 || height <= 0) return {};
    QImage cell(width, height, QImage::Format_ARGB32);
    cell.fill(background);
    return cell;
}

// The mask of a picture stored with alpha: black (shown) where alpha is not 0, white elsewhere.
std::unique_ptr<TDIBitmap> MaskFromAlpha(const TDIBitmap& image) {
    auto mask = std::make_unique<TDIBitmap>(image.Width(), image.Height(), 32);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            mask->SetPixel(x, y, image.Color(x, y) >> 24 ? 0xFF000000u : 0xFFFFFFFFu);
    return mask;
}

void DrawBitmapImage(TDIBitmap& image, TDIBitmap* mask, TIconTile& cell) {
    const int x = CentredOffset(cell.Tile.width(), image.Width());
    const int y = CentredOffset(cell.Tile.height(), image.Height());
    TQImageSurface tile(cell.Tile);
    // A 32-bit bitmap is blended by its alpha; a bitmap of a lower bit count is drawn through the
    // masked routine.
    if (image.BitCount() == 32)
        DrawBitmapBlended(image, nullptr, x, y, tile);
    else
        DrawBitmapMasked(image, nullptr, x, y, tile);
    TQImageSurface maskCell(cell.Mask);
    if (mask) {
        DrawBitmapMasked(*mask, nullptr, x, y, maskCell);
    } else {
        // A picture without a mask shows wholly.
        TDIBitmap shown(image.Width(), image.Height(), 32);
        DrawBitmapMasked(shown, nullptr, x, y, maskCell);
    }
}

// A picture with alpha, centred; only the part that lands in the cell is converted and drawn.
void DrawAlphaPicture(const QImage& picture, TIconTile& cell) {
    const int x = CentredOffset(cell.Tile.width(), picture.width());
    const int y = CentredOffset(cell.Tile.height(), picture.height());
    // Example: a 48x48 picture on a 32x32 cell gets offset -8, -8; the intersection is 0,0 32x32,
    // and the copy is taken from 8,8 of the picture.
    const QRect onCell = QRect(x, y, picture.width(), picture.height()).intersected(cell.Tile.rect());
    if (onCell.isEmpty()) return;
    const std::unique_ptr<TDIBitmap> part = ImageToBitmap32(picture.copy(onCell.translated(-x, -y)));
    const std::unique_ptr<TDIBitmap> mask = MaskFromAlpha(*part);
    TQImageSurface tile(cell.Tile);
    DrawBitmapBlended(*part, nullptr, onCell.x(), onCell.y(), tile);
    TQImageSurface maskCell(cell.Mask);
    DrawBitmapMasked(*mask, nullptr, onCell.x(), onCell.y(), maskCell);
}

// The directory's byte-sized width and height store 256 as 0.
int PixelSize(uint8_t directorySize) { return directorySize == 0 ? 256 : directorySize; }

bool HasImageOfSize(const TQVIcon& icon, int width, int height) {
    for (int i = 0; i < icon.Count(); ++i) {
        const TIconDirEntry entry = icon.GetEntry(i);
        if (PixelSize(entry.Width) == width && PixelSize(entry.Height) == height) return true;
    }
    return false;
}

// The smallest image that covers the cell, of the wanted bit count where that size has one; -1
// when every image is smaller than the cell in some direction.
int BestLargerImage(const TQVIcon& icon, uint16_t bitCount, int width, int height) {
    int best = -1;
    int64_t bestArea = 0;
    for (int i = 0; i < icon.Count(); ++i) {
        const TIconDirEntry entry = icon.GetEntry(i);
        const int w = PixelSize(entry.Width), h = PixelSize(entry.Height);
        if (w < width || h < height) continue;
        // On a tie the first image of that area is kept; the product is taken in 64 bits.
        if (best < 0 || int64_t(w) * h < bestArea) {
            best = i;
            bestArea = int64_t(w) * h;
        }
    }
    if (best < 0) return -1;
    const TIconDirEntry chosen = icon.GetEntry(best);
    // The chosen size is looked up again by bit count, so the image drawn may be another entry of
    // the same size.
    return icon.FindImage(bitCount, chosen.Width, chosen.Height);
}

// A larger image scaled down smoothly to fit the cell, keeping its proportions.
void DrawScaledImage(const TQVIcon& icon, int index, TIconTile& cell) {
    const QImage picture = IconImageToQImage(icon, index);
    if (picture.isNull()) return;
    // KeepAspectRatio shrinks the picture to fit inside the cell, e.g. 64x32 into 32x32 becomes
    // 32x16, which DrawAlphaPicture then centres.
    DrawAlphaPicture(picture.scaled(cell.Tile.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation), cell);
}

}  // namespace

// Example: cell 32 and image 48 give -16/2 = -8; cell 32 and image 15 give 17/2 = 8, truncated.
int CentredOffset(int cellSize, int imageSize) { return (cellSize - imageSize) / 2; }

TIconTile BuildIconTile(const TQVIcon& icon, uint16_t bitCount, int width, int height, const QColor& background) {
    TIconTile cell{FilledCell(width, height, background), FilledCell(width, height, background)};
    if (cell.Tile.isNull() || icon.Count() == 0) return cell;
    // With an image of exactly the cell's size, or with no image large enough, the image FindImage
    // returns is drawn unscaled.
    if (!HasImageOfSize(icon, width, height)) {
        const int larger = BestLargerImage(icon, bitCount, width, height);
        if (larger >= 0) {
            DrawScaledImage(icon, larger, cell);
            return cell;
        }
    }
    // The cell size is cast to the directory's byte fields, so a 256 cell is looked up as 0, as
    // the directory stores it.
    const int k = icon.FindImage(bitCount, uint8_t(width), uint8_t(height));
    if (icon.IsPngImage(k)) {
        const QImage picture = DecodePngImage(icon.GetPngImage(k));
        if (!picture.isNull()) DrawAlphaPicture(picture, cell);
        return cell;
    }
    const std::unique_ptr<TDIBitmap> image = icon.GetImageBitmap(k);
    const std::unique_ptr<TDIBitmap> mask = icon.GetMaskBitmap(k);
    if (image) DrawBitmapImage(*image, mask.get(), cell);
    return cell;
}

}  // namespace qv
