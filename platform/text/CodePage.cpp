/*
 * Converts text between named code pages and UTF-16 through one process-wide ConverterCache. The
 * cache holds the system code page's name, decided on first use and forgotten by
 * ResetSystemCodePage, and a short list of open converters keyed by source and target name. A
 * mutex guards the name and the list, so a conversion holds the lock for its whole run. The
 * byte-order helpers for UTF-16 bytes work on their own and never touch the cache.
 */
#include "platform/text/CodePage.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/os/LocaleCodeset.h"
#include "platform/os/TCodePageConverter.h"

namespace qv {
namespace {

// Opening a converter (an iconv descriptor) costs far more than a short conversion, so the few pairs in use
// stay open. One lock guards the choice of code page and the descriptors.
class ConverterCache {
public:
    // An empty FCodePage means "not decided yet". DecideCodePage never returns an empty name, so
    // after the first call the lock is taken only to copy the cached name.
    std::string CodePage() {
        std::lock_guard<std::mutex> lock(FMutex);
        if (FCodePage.empty()) FCodePage = DecideCodePage();
        return FCodePage;
    }

    // Only the name is forgotten. The open converters stay in FEntries because they are keyed by
    // name, so they still match whatever the next decision picks.
    void Reset() {
        std::lock_guard<std::mutex> lock(FMutex);
        FCodePage.clear();
    }

    // The lock is held across the conversion itself. Another thread's Lookup could otherwise evict
    // and destroy the converter while it is in use.
    template <class Out>
    void Convert(const std::string& from, const std::string& to, std::string_view bytes, Out& out) {
        std::lock_guard<std::mutex> lock(FMutex);
        Lookup(from, to).Convert(bytes.data(), bytes.size(), out);
    }

    // Uses the same codePage-to-UTF-16 entry that CodePageToUnicode opens, so measuring and
    // converting share one converter.
    size_t CharLength(const std::string& codePage, std::string_view bytes) {
        std::lock_guard<std::mutex> lock(FMutex);
        return Lookup(codePage, NativeUtf16Name()).CharLength(bytes.data(), bytes.size());
    }

private:
    // One cached pair: the entry owns its converter, and the converter is destroyed when the entry
    // is evicted.
    struct Entry {
        std::string from, to;
        std::unique_ptr<TCodePageConverter> converter;
    };
    // At most this many pairs stay open; opening one more destroys the last entry.
    static constexpr size_t kKept = 8;

    // Finds a pair by moving hits one slot toward the front and putting new pairs at the front.
    // For example, with [A, B, C], a hit on C swaps it with B, giving [A, C, B], and returns slot
    // 1. The new converter is built before anything is evicted, so if its construction throws, the
    // list is unchanged.
    TCodePageConverter& Lookup(const std::string& from, const std::string& to) {
        for (size_t i = 0; i < FEntries.size(); ++i) {
            if (FEntries[i].from == from && FEntries[i].to == to) {
                if (i > 0) std::swap(FEntries[i], FEntries[i - 1]);  // the busy pairs move forward
                // After the swap the match sits at i - 1; at i == 0 nothing moved.
                return *FEntries[i > 0 ? i - 1 : 0].converter;
            }
        }
        auto converter = std::make_unique<TCodePageConverter>(from, to);
        // A full list drops its back entry, the one least recently moved forward.
        if (FEntries.size() == kKept) FEntries.pop_back();
        FEntries.insert(FEntries.begin(), Entry{from, to, std::move(converter)});
        return *FEntries.front().converter;
    }

    // A code page counts only if it converts both to and from UTF-16, since the project needs both
    // AnsiToUnicode and UnicodeToAnsi.
    static bool Usable(const std::string& name) {
        return !name.empty() && TCodePageConverter::Supports(name, NativeUtf16Name()) &&
               TCodePageConverter::Supports(NativeUtf16Name(), name);
    }

    static std::string DecideCodePage() {
        const char* chosen = std::getenv("QUORVANE_CODEPAGE");
        // A QUORVANE_CODEPAGE value that fails Usable is ignored without error, and the locale
        // decides instead.
        if (chosen && Usable(chosen)) return chosen;
        const std::string codeset = LocaleCodeset();
        // The C and POSIX locales report plain ASCII; they count as UTF-8.
        if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || !Usable(codeset))
            return "UTF-8";
        return codeset;
    }

    // Guards FCodePage and FEntries together.
    std::mutex FMutex;
    std::string FCodePage;
    std::vector<Entry> FEntries;
};

// A function-local static, so construction happens once even if the first calls come from several
// threads at the same time.
ConverterCache& Cache() {
    static ConverterCache cache;
    return cache;
}

template <class Out>
Out ConvertTo(const std::string& from, const std::string& to, std::string_view bytes) {
    Out out;
    // Empty input returns empty output without taking the lock or opening a converter. So an
    // unknown code page name does not throw for empty text.
    if (!bytes.empty()) Cache().Convert(from, to, bytes, out);
    return out;
}

// Views UTF-16 units as their bytes in the machine's byte order; 3 units give 6 bytes.
std::string_view AsBytes(std::u16string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

template <bool BigEndian>
std::u16string Utf16ToUnicode(const uint8_t* data, size_t size) {
    // size / 2 units, so an odd last byte is dropped: 5 bytes give 2 units.
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t first = data[2 * i], second = data[2 * i + 1];
        // Little-endian bytes 0x41 0x00 give u'A'; big-endian needs 0x00 0x41 for the same unit.
        text[i] = static_cast<char16_t>(BigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return text;
}

template <bool BigEndian>
void AppendUtf16(std::u16string_view text, Bytes& out) {
    const size_t at = out.size();
    // Grows once to the final size, then writes two bytes per unit. U+00E9 becomes E9 00 in
    // little-endian order and 00 E9 in big-endian order.
    out.resize(at + text.size() * 2);
    uint8_t* p = out.data() + at;
    for (const char16_t c : text) {
        const auto low = static_cast<uint8_t>(c & 0xFF), high = static_cast<uint8_t>(c >> 8);
        *p++ = BigEndian ? high : low;
        *p++ = BigEndian ? low : high;
    }
}

}  // namespace

std::string SystemCodePage() { return Cache().CodePage(); }

bool SystemCodePageIsUtf8() {
    const std::string name = SystemCodePage();
    // Both spellings of the name are accepted, in any letter case.
    return strcasecmp(name.c_str(), "UTF-8") == 0 || strcasecmp(name.c_str(), "UTF8") == 0;
}

void ResetSystemCodePage() { Cache().Reset(); }

std::u16string AnsiToUnicode(std::string_view text) { return CodePageToUnicode(SystemCodePage(), text); }

std::string UnicodeToAnsi(std::u16string_view text) { return UnicodeToCodePage(SystemCodePage(), text); }

size_t AnsiCharLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    // In UTF-8 every byte below 0x80 is a whole character, so this answers without locking the
    // cache.
    if (static_cast<uint8_t>(text[pos]) < 0x80 && SystemCodePageIsUtf8()) return 1;
    // Passes the text from pos to its end, so the measurement sees only bytes at and after the
    // character.
    return Cache().CharLength(SystemCodePage(), text.substr(pos));
}

std::u16string Utf8ToUnicode(std::string_view text) { return CodePageToUnicode("UTF-8", text); }

std::string UnicodeToUtf8(std::u16string_view text) { return UnicodeToCodePage("UTF-8", text); }

std::u16string Utf16LEToUnicode(const uint8_t* data, size_t size) { return Utf16ToUnicode<false>(data, size); }

std::u16string Utf16BEToUnicode(const uint8_t* data, size_t size) { return Utf16ToUnicode<true>(data, size); }

void AppendUtf16LE(std::u16string_view text, Bytes& out) { AppendUtf16<false>(text, out); }

void AppendUtf16BE(std::u16string_view text, Bytes& out) { AppendUtf16<true>(text, out); }

std::u16string CodePageToUnicode(const std::string& codePage, std::string_view bytes) {
    return ConvertTo<std::u16string>(codePage, NativeUtf16Name(), bytes);
}

std::string UnicodeToCodePage(const std::string& codePage, std::u16string_view text) {
    return ConvertTo<std::string>(NativeUtf16Name(), codePage, AsBytes(text));
}

}  // namespace qv
