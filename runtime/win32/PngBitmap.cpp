/*
 * Turns PNG bytes into a Windows bitmap. The bytes are first compared with the PNG signature, then
 * wrapped in a memory stream for GDI+ to decode. The decoded image is flattened onto the
 * background colour as an HBITMAP. GDI+ is started on the first call and never shut down.
 */
#include "runtime/win32/PngBitmap.h"

#include <objidl.h>
#include <shlwapi.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include <gdiplus.h>

namespace qv {
namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// GDI+ is started on first use and kept for the program's life.
bool StartGdiPlus() {
    // A function-local static runs the startup once, even when first calls come at the same time.
    // A failed start stays failed, so every later call returns null.
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

}  // namespace

HBITMAP DecodePngBitmap(const uint8_t* data, size_t size, COLORREF background) {
    // Only PNG is a banner: GDI+ would read other formats too.
    if (!data || size < sizeof kPngSignature || size > UINT_MAX ||
        std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0 || !StartGdiPlus())
        return nullptr;
    // SHCreateMemStream takes a UINT length, which is why larger sizes are refused above.
    IStream* stream = SHCreateMemStream(data, UINT(size));
    if (!stream) return nullptr;
    Gdiplus::GpBitmap* picture = nullptr;
    HBITMAP bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &picture) == Gdiplus::Ok && picture) {
        // GDI+ wants 0xAARRGGBB while COLORREF holds 0x00BBGGRR, so the channels are reordered and
        // made opaque: red 0x12, green 0x34, blue 0x56 gives 0xFF123456.
        const Gdiplus::ARGB argb = 0xFF000000u | GetRValue(background) << 16 | GetGValue(background) << 8 | GetBValue(background);
        if (Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(picture, &bitmap, argb) != Gdiplus::Ok) bitmap = nullptr;
        // The GDI+ image is freed here; the returned HBITMAP is the caller's to delete.
        Gdiplus::DllExports::GdipDisposeImage(picture);
    }
    stream->Release();
    return bitmap;
}

}  // namespace qv
