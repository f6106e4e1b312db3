#pragma once
// The pictures the builder draws from icons: the thumbnail strip of an icon row and the package
// icon preview. An image is blended by its alpha when its bitmap has 32 bits, and copied through
// its mask otherwise, so that images of 16 and 24 bits show as they are instead of vanishing.
#include <vector>

#include "icon/TQVIcon.h"
#include "platform/bitmap/TDrawSurface.h"

namespace qv {

constexpr int kPackageIconPreviewSize = 96;

// Draws image `index` with its top left corner at (x, y). An image that makes no bitmap (a PNG
// image) draws nothing. True when the image was copied, alpha bytes included (not blended).
bool DrawIconImage(const TQVIcon& icon, int index, int x, int y, TDrawSurface& surface);

// Where an image goes on a thumbnail strip: its left edge and the size it is drawn at. Images
// side by side from the left edge, 2 pixels before each. A 256-pixel image (width byte 0) would
// only show its top left corner, so it is scaled down to the strip's height and takes the width
// that leaves it; every other image keeps its size and is cut off at the strip's edges.
struct TThumbnailSlot {
    int X = 0;
    int Width = 0;
    int Height = 0;
    // A 256-pixel or PNG image: the caller decodes it and draws it into Width x Height.
    bool ByCaller = false;
};
std::vector<TThumbnailSlot> ThumbnailSlots(const TQVIcon& icon, int stripHeight);
// The width of a strip that shows every image of its slots.
int ThumbnailCoverage(const std::vector<TThumbnailSlot>& slots);

// Every image not drawn by the caller, at its slot. True when some image was copied.
bool DrawIconThumbnail(const TQVIcon& icon, const std::vector<TThumbnailSlot>& slots, TDrawSurface& surface);

// The 32 x 32 image of 32 bits (else the first 32 x 32 image, else the first image) centred on a
// preview of kPackageIconPreviewSize pixels by its width and height bytes. An empty icon draws
// nothing. True when the image was copied.
bool DrawPackageIconPreview(const TQVIcon& icon, TDrawSurface& surface);

}  // namespace qv
