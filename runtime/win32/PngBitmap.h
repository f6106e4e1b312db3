#pragma once
// A PNG picture (the banner) as a Windows bitmap, decoded by the system's GDI+.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace qv {

// The picture over the background colour; null when the bytes are no PNG picture it can read.
HBITMAP DecodePngBitmap(const uint8_t* data, size_t size, COLORREF background);

}  // namespace qv
