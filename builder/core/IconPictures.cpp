/*
 * Draws icon images onto a surface, blending 32-bit bitmaps by alpha and copying others through
 * their mask, and lays them out on thumbnail strips. ThumbnailSlots places each image and sets its
 * drawn size, ThumbnailCoverage gives the strip width those slots need, and DrawIconThumbnail
 * draws, through DrawIconImage, each slot the caller does not handle itself.
 */
#include "builder/core/IconPictures.h"

#include <algorithm>

#include "icon/IconDrawing.h"

namespace qv {

bool DrawIconImage(const TQVIcon& icon, int index, int x, int y, TDrawSurface& surface) {
    std::unique_ptr<TDIBitmap> image = icon.GetImageBitmap(index);
    if (!image) return false;
    const std::unique_ptr<TDIBitmap> mask = icon.GetMaskBitmap(index);
    if (image->BitCount() == 32) {
        DrawBitmapBlended(*image, mask.get(), x, y, surface);
        // A blended image counts as not copied; only the masked path returns true.
        return false;
    }
    DrawBitmapMasked(*image, mask.get(), x, y, surface);
    return true;
}

std::vector<TThumbnailSlot> ThumbnailSlots(const TQVIcon& icon, int stripHeight) {
    constexpr int kGap = 2, kLarge = 256;
    std::vector<TThumbnailSlot> slots(size_t(icon.Count()));
    int x = 0;
    for (int i = 0; i < icon.Count(); ++i) {
        const TIconDirEntry entry = icon.GetEntry(i);
        TThumbnailSlot& slot = slots[size_t(i)];
        slot.X = x + kGap;
        slot.Height = entry.Height ? entry.Height : kLarge;
        slot.Width = entry.Width;
        slot.ByCaller = entry.Width == 0 || icon.IsPngImage(i);
        if (entry.Width == 0) {
            // Never enlarged; the width keeps the image's proportions.
            const int height = std::max(1, std::min(stripHeight, slot.Height));
            // Example: a height byte of 0 on a strip 48 high gives height 48 and width 256 * 48 /
            // 256 = 48; a strip 0 or less high still gives 1 x 1.
            slot.Width = std::max(1, kLarge * height / slot.Height);
            slot.Height = height;
        }
        // Each slot starts 2 pixels after the previous right edge, so widths 32 and 48 give X = 2
        // and X = 36.
        x = slot.X + slot.Width;
    }
    return slots;
}

int ThumbnailCoverage(const std::vector<TThumbnailSlot>& slots) {
    return slots.empty() ? 0 : slots.back().X + slots.back().Width;
}

bool DrawIconThumbnail(const TQVIcon& icon, const std::vector<TThumbnailSlot>& slots, TDrawSurface& surface) {
    bool copied = false;
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].ByCaller) copied = DrawIconImage(icon, int(i), slots[i].X, 0, surface) || copied;
    return copied;
}

bool DrawPackageIconPreview(const TQVIcon& icon, TDrawSurface& surface) {
    if (icon.Count() == 0) return false;
    const int index = icon.FindImage(32, 32, 32);
    const TIconDirEntry entry = icon.GetEntry(index);
    // A 32 x 32 image lands at (32, 32).
    return DrawIconImage(icon, index, (kPackageIconPreviewSize - entry.Width) / 2,
                         (kPackageIconPreviewSize - entry.Height) / 2, surface);
}

}  // namespace qv
