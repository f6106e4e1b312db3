/*
 * Draws one of an icon's images onto a solid background and returns it as a 32-bit Windows DIB
 * section. Both entry points fill a TDIBitmap, centre a bitmap image on it through DrawImage, and
 * hand it to ToBitmap. PNG images, and images that cannot be drawn, leave only the background.
 */
#include "runtime/win32/IconBitmaps.h"

#include <algorithm>
#include <memory>

#include "icon/IconDrawing.h"
#include "icon/TQVIcon.h"
#include "platform/bitmap/TBitmapSurface.h"
#include "platform/bitmap/TDIBitmap.h"
#include "platform/res/EResDamaged.h"

namespace qv {
namespace {

TDIBitmap Filled(int width, int height, COLORREF colour) {
    TDIBitmap bitmap(width, height, 32);
    // COLORREF keeps red in its low byte, so the channels are moved into opaque 0xAARRGGBB:
    // RGB(255, 0, 0) becomes 0xFFFF0000.
    const uint32_t pixel = 0xFF000000u | GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, pixel);
    return bitmap;
}

HBITMAP ToBitmap(const TDIBitmap& picture) {
    const int width = picture.Width(), height = picture.Height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as the bitmap keeps its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits)
        for (int y = 0; y < height; ++y)
            std::copy_n(picture.ScanLine(y), size_t(width) * 4,
                        static_cast<uint8_t*>(bits) + size_t(height - 1 - y) * size_t(width) * 4);
    return bitmap;
}

void DrawImage(const TQVIcon& icon, int index, TDIBitmap& target) {
    if (index < 0 || index >= icon.Count() || icon.IsPngImage(index)) return;
    const std::unique_ptr<TDIBitmap> image = icon.GetImageBitmap(index);
    const std::unique_ptr<TDIBitmap> mask = icon.GetMaskBitmap(index);
    if (!image) return;
    TBitmapSurface surface(target);
    // The image is centred by integer halving: a 32-pixel image on a 48-pixel tile starts at 8.
    const int x = (target.Width() - image->Width()) / 2, y = (target.Height() - image->Height()) / 2;
    // 32-bit images carry their own alpha and are blended without the mask, while other depths are
    // drawn through it.
    if (image->BitCount() == 32)
        DrawBitmapBlended(*image, nullptr, x, y, surface);
    else
        DrawBitmapMasked(*image, mask.get(), x, y, surface);
}

}  // namespace

HBITMAP DrawIconTile(TQVIcon& icon, uint16_t bitCount, int width, int height, COLORREF background) {
    TDIBitmap tile = Filled(width, height, background);
    try {
        // uint8_t turns 256 into 0, which is the icon directory's value for 256 pixels.
        if (icon.Count()) DrawImage(icon, icon.FindImage(bitCount, uint8_t(width), uint8_t(height)), tile);
    } catch (const EResDamaged&) {
        throw;  // not to be shown at all, and named by the caller
    } catch (const std::exception&) {
        // an image that cannot be drawn leaves the tile empty
    }
    return ToBitmap(tile);
}

HBITMAP DrawIconImage(const TQVIcon& icon, int index, COLORREF background) {
    if (index < 0 || index >= icon.Count()) return nullptr;
    const TIconDirEntry entry = icon.GetEntry(index);
    // A zero width or height in the entry stands for 256 pixels.
    TDIBitmap picture = Filled(entry.Width ? entry.Width : 256, entry.Height ? entry.Height : 256, background);
    try {
        DrawImage(icon, index, picture);
    } catch (const std::exception&) {
        // a picture that cannot be drawn stays plain
    }
    return ToBitmap(picture);
}

}  // namespace qv
