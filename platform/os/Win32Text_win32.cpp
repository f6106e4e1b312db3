/*
 * Converts between the UTF-8 the portable layers hold and the UTF-16 the Win32 API takes. Each
 * conversion first asks the system for the length, then converts into a string of exactly that
 * size. The path helpers add a slash swap, and the error text comes from FormatMessageW.
 */
#include "platform/os/Win32Text.h"

#include <windows.h>

#include <climits>

namespace qv {

std::wstring WideFromUtf8(const std::string& text) {
    // Empty text, or text too long for the API's int length, gives an empty result. So does text
    // the system cannot convert, because the measuring call returns 0.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &wide[0], n);
    return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &narrow[0], n, nullptr, nullptr);
    return narrow;
}

std::string PortablePath(const std::wstring& path) {
    std::string text = Utf8FromWide(path);
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

std::wstring SystemPath(const std::string& path) {
    std::wstring wide = WideFromUtf8(path);
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

// n is the count of characters the system wrote into the buffer it allocated, which LocalFree
// releases.
std::string SystemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", n);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
    // When the system has no message, the code number stands in; code 5 gives "error 5".
    return text.empty() ? "error " + std::to_string(code) : Utf8FromWide(text);
}

}  // namespace qv
