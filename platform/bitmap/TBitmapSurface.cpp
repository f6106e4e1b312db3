/*
 * Copies between a caller-owned 32-bit bitmap and other bitmaps through CopyRect, and hands out
 * its pixels directly. A bitmap that is not 32 bits is left untouched.
 */
#include "platform/bitmap/TBitmapSurface.h"

#include "platform/bitmap/TDIBitmap.h"

namespace qv {

void TBitmapSurface::CopyToBitmap(int x, int y, TDIBitmap& dest) const {
    if (dest.BitCount() != 32) return;
    dest.CopyRect(FTarget, x, y, dest.Width(), dest.Height(), 0, 0);
}

void TBitmapSurface::CopyFromBitmap(const TDIBitmap& source, int x, int y) {
    if (source.BitCount() != 32) return;
    FTarget.CopyRect(source, 0, 0, source.Width(), source.Height(), x, y);
}

bool TBitmapSurface::DirectPixels(TPixelView& view) {
    if (FTarget.BitCount() != 32 || FTarget.Empty()) return false;
    view.Bits = FTarget.ScanLine(0);
    view.Width = FTarget.Width();
    view.Height = FTarget.Height();
    // The stride is the address gap from row 0 to row 1, or 0 when there is a single row.
    view.Stride = FTarget.Height() > 1 ? FTarget.ScanLine(1) - FTarget.ScanLine(0) : 0;
    return true;
}

}  // namespace qv
