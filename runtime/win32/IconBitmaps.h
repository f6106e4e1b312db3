#pragma once
// Icon images as Windows bitmaps, drawn by the shared icon drawing code onto a 32-bit bitmap
// filled with a background colour.
#include <windows.h>

#include <cstdint>

namespace qv {

class TQVIcon;

// The list tile: the icon's image for the tile's size and colour depth, centred, drawn through
// its mask (32-bit images blended); an icon that cannot be drawn leaves the tile empty. An image
// that fails its package's check throws EResDamaged instead.
HBITMAP DrawIconTile(TQVIcon& icon, uint16_t bitCount, int width, int height, COLORREF background);
// Image index of the icon at its own size, blended over the background.
HBITMAP DrawIconImage(const TQVIcon& icon, int index, COLORREF background);

}  // namespace qv
