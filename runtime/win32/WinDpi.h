#pragma once
// The program is aware of each monitor's DPI: windows are laid out in the design's pixels at 96
// DPI and placed scaled to the DPI of the monitor they are on.
#include <windows.h>

namespace qv {

// The DPI of the window's monitor (the system's where the system cannot tell per window).
UINT WindowDpi(HWND window);
// A length in design pixels at the given DPI, and back.
inline int ToDpi(int designPixels, UINT dpi) { return MulDiv(designPixels, int(dpi), 96); }
inline int FromDpi(int pixels, UINT dpi) { return MulDiv(pixels, 96, int(dpi)); }

}  // namespace qv
