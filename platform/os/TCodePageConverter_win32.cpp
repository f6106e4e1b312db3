/*
 * Converts on Windows by mapping iconv-style names to code page numbers and passing through
 * UTF-16: MultiByteToWideChar into a u16string, then WideCharToMultiByte out, with kUtf16 copied
 * as raw units on either side. Each converter holds only its two page numbers, checked once when
 * it is made.
 */
#include "platform/os/TCodePageConverter.h"

#include <windows.h>

#include <cctype>
#include <climits>

#include "platform/Errors.h"

namespace qv {
namespace {

const UINT kUtf16 = 1200;

std::string Upper(const std::string& name) {
    std::string s = name;
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The Windows code page a name stands for; 0 when there is none.
UINT CodePageNumber(const std::string& name) {
    const std::string n = Upper(name);
    if (n == "UTF-8" || n == "UTF8") return CP_UTF8;
    if (n == "UTF-16LE" || n == "UTF-16" || n == "UCS-2LE") return kUtf16;
    if (n == "ASCII" || n == "ANSI_X3.4-1968" || n == "US-ASCII") return 20127;
    if (n == "ISO-8859-1" || n == "LATIN1") return 28591;
    if (n == "SHIFT_JIS" || n == "SJIS") return 932;
    if (n == "EUC-JP") return 20932;
    // Any other "CP" followed by one to five digits names that page, e.g. "cp1252" gives 1252; the
    // length limit keeps stoul within range.
    if (n.size() > 2 && n.compare(0, 2, "CP") == 0 && n.find_first_not_of("0123456789", 2) == std::string::npos &&
        n.size() <= 7)
        return static_cast<UINT>(std::stoul(n.substr(2)));
    return 0;
}

// kUtf16 passes without IsValidCodePage because the two API calls never see it; 0 means no such
// name.
bool Known(UINT page) { return page == kUtf16 || (page != 0 && IsValidCodePage(page)); }

UINT Checked(const std::string& name) {
    const UINT page = CodePageNumber(name);
    if (!Known(page)) throw EQVError("text conversion: code page \"" + name + "\" is not known");
    return page;
}

int Length(size_t size) {
    // The APIs take int lengths, so larger input throws rather than being cut short.
    if (size > static_cast<size_t>(INT_MAX)) throw EQVError("text conversion: input too large");
    return static_cast<int>(size);
}

void AppendWide(UINT page, const char* data, size_t size, std::u16string& out) {
    if (size == 0) return;
    if (page == kUtf16) {
        // An odd last byte is left out by size / 2.
        out.append(reinterpret_cast<const char16_t*>(data), size / 2);
        return;
    }
    // The first call only measures and the second writes into the grown string; with flags 0, bad
    // bytes become replacement characters rather than failing the call.
    const int n = MultiByteToWideChar(page, 0, data, Length(size), nullptr, 0);
    if (n <= 0) return;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    MultiByteToWideChar(page, 0, data, Length(size), reinterpret_cast<wchar_t*>(&out[at]), n);
}

void AppendNarrow(UINT page, const std::u16string& text, std::string& out) {
    if (text.empty()) return;
    if (page == kUtf16) {
        out.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        return;
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    // Same two passes; characters the target page lacks become its default character.
    const int n = WideCharToMultiByte(page, 0, wide, Length(text.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    WideCharToMultiByte(page, 0, wide, Length(text.size()), &out[at], n, nullptr, nullptr);
}

size_t Utf8Length(const unsigned char* p, size_t size) {
    const unsigned char b = p[0];
    // F0–F4 lead four bytes, E0–EF three, C2–DF two; bytes below C2 stand alone.
    const size_t need = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
    // A sequence cut off by the end of data, or broken by a byte that is no continuation byte,
    // counts as one byte, e.g. E3 81 at the end gives 1.
    if (need == 1 || need > size) return 1;
    for (size_t i = 1; i < need; ++i)
        if ((p[i] & 0xC0) != 0x80) return 1;
    return need;
}

}  // namespace

struct TCodePageConverter::TImpl {
    UINT from;
    UINT to;
};

TCodePageConverter::TCodePageConverter(const std::string& from, const std::string& to)
    : FImpl(new TImpl{Checked(from), Checked(to)}) {}

TCodePageConverter::~TCodePageConverter() = default;

bool TCodePageConverter::Supports(const std::string& from, const std::string& to) {
    return Known(CodePageNumber(from)) && Known(CodePageNumber(to));
}

void TCodePageConverter::Convert(const char* data, size_t size, std::string& out) {
    std::u16string wide;
    AppendWide(FImpl->from, data, size, wide);
    AppendNarrow(FImpl->to, wide, out);
}

void TCodePageConverter::Convert(const char* data, size_t size, std::u16string& out) {
    AppendWide(FImpl->from, data, size, out);
}

size_t TCodePageConverter::CharLength(const char* data, size_t size) {
    if (size == 0) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    // A lone last UTF-16 byte counts as 1, keeping the result within size.
    if (FImpl->from == kUtf16) return size >= 2 ? 2 : 1;
    if (FImpl->from == CP_UTF8) return Utf8Length(p, size);
    return size >= 2 && IsDBCSLeadByteEx(FImpl->from, p[0]) ? 2 : 1;
}

const char* NativeUtf16Name() { return "UTF-16LE"; }

}  // namespace qv
