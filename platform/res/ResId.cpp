/*
 * Builds and prints ResId values: a name given as UTF-8 is decoded to UTF-16 and its ASCII letters
 * are upper-cased, a number is kept as it is, and ToString turns a name back into UTF-8. Both
 * converters work one code point at a time and put U+FFFD in place of malformed input, so
 * well-formed text comes back unchanged apart from the upper-casing.
 */
#include "platform/res/ResId.h"

namespace qv {
namespace {

// Resource names compare without regard to case because compilers store them upper-case; only
// ASCII letters are folded so that the stored form never depends on the locale.
char16_t UpperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input gives U+FFFD.
char32_t DecodeUtf8(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte's top bits give how many continuation bytes follow. minimum is the smallest
    // code point that needs this length, so an overlong form such as C0 80 for U+0000 is rejected
    // below. A stray continuation byte or a 11111xxx lead gives U+FFFD after consuming one byte.
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; minimum = 0x10000; }
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // On a missing or non-continuation byte, i is left on that byte, so the next call reads it
        // again as a lead byte instead of swallowing it.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    // Surrogate code points and values above U+10FFFF are not scalar values, so they are replaced
    // as well.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // The output never has more units than the input has bytes: a four-byte sequence becomes two
    // units and every shorter one becomes a single unit.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = DecodeUtf8(text, i);
        // Example: U+1F600 less 0x10000 is 0xF600; its top ten bits (0x3D) give D83D and its low
        // ten bits (0x200) give DE00.
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Lone surrogates (possible in names read from a stream) come out as U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = U+1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace

ResId ResId::Number(uint16_t number) {
    ResId id;
    id.FIsNumber = true;
    id.FNumber = number;
    return id;
}

ResId ResId::Name(const std::string& name) { return Name(Utf8ToUtf16(name)); }

// FNumber stays 0 and FIsNumber false, so two names are equal exactly when their upper-cased
// UTF-16 is equal: "cat" and "CAT" give the same id, while non-ASCII letters such as é are kept as
// they are.
ResId ResId::Name(const std::u16string& name) {
    ResId id;
    id.FIsNumber = false;
    id.FName = name;
    for (char16_t& c : id.FName) c = UpperAscii(c);
    return id;
}

std::string ResId::ToString() const { return FIsNumber ? std::to_string(FNumber) : Utf16ToUtf8(FName); }

}  // namespace qv
