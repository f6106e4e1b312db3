#pragma once
// Windows only: paths and texts cross the Win32 API as UTF-16, while the portable layers hold
// paths as UTF-8 bytes.
#include <string>

namespace qv {

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
// A path the system gave, in UTF-8 with '/' as the delimiter the portable layers use.
std::string PortablePath(const std::wstring& path);
// A portable path as the system spells it: UTF-16 with backslashes (for the shell's lists).
std::wstring SystemPath(const std::string& path);
// The message of a system error code, in UTF-8.
std::string SystemErrorText(unsigned long code);

}  // namespace qv
