/*
 * Builds a version-information block bottom-up: each string becomes an entry, the strings go into
 * one string table under StringFileInfo, the language and code page go into VarFileInfo's
 * Translation, and both sit under the root with the fixed file information. Entry assembles every
 * level the same way and patches its length once its contents are known, so children must be fully
 * built before their parent.
 */
#include "common/TVersionBlockWriter.h"

#include <cstdio>

#include "platform/text/CodePage.h"
#include "platform/Errors.h"
#include "platform/text/Numbers.h"
#include "platform/io/TLeWriter.h"

namespace qv {
namespace {

constexpr uint32_t kSignature = 0xFEEF04BD;
constexpr uint32_t kStructVersion = 0x00010000;
constexpr uint16_t kBinary = 0;
constexpr uint16_t kText = 1;

// One entry: its header, key and value, then its children each on a 4-byte boundary.
Bytes Entry(const std::u16string& key, uint16_t type, const Bytes& value, uint16_t valueLength,
            const std::vector<Bytes>& children) {
    Bytes bytes;
    TLeWriter out(bytes);
    // A placeholder patched with the entry's final size at the end.
    out.PutU16(0);  // the entry's length, known at the end
    out.PutU16(valueLength);
    out.PutU16(type);
    // A key with an embedded zero cannot be written as a zero-terminated string.
    if (!out.PutZString16(key)) throw EQVError("A version-information key holds a zero character");
    out.AlignTo(4);
    out.PutBytes(value);
    for (const Bytes& child : children) {
        // Padding goes before each child only, so no padding follows the last child and the length
        // leaves it out.
        out.AlignTo(4);
        out.PutBytes(child);
    }
    // wLength is 16 bits; a larger entry cannot be described.
    if (out.Size() > 0xFFFF) throw EQVError("A version-information entry is too long");
    out.PatchU16(0, uint16_t(out.Size()));
    return bytes;
}

uint32_t High(const std::array<uint16_t, 4>& v) { return uint32_t(v[0]) << 16 | v[1]; }
uint32_t Low(const std::array<uint16_t, 4>& v) { return uint32_t(v[2]) << 16 | v[3]; }

}  // namespace

bool TVersionBlockWriter::ParseVersion(const std::string& text, std::array<uint16_t, 4>& version) {
    std::array<uint16_t, 4> parts{};
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The first three parts end at a dot and the last runs to the text's end, so "1.2.3.4.5"
        // leaves "4.5" as the fourth part and fails the digit test.
        const size_t dot = i + 1 < parts.size() ? text.find('.', start) : text.size();
        if (dot == std::string::npos) return false;
        const std::string part = text.substr(start, dot - start);
        int32_t value = 0;
        // The digit test rejects signs, spaces and empty parts before conversion; a part above
        // 65535 is refused.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(part, value) ||
            value > 0xFFFF)
            return false;
        parts[i] = uint16_t(value);
        start = dot + 1;
    }
    version = parts;
    return true;
}

Bytes TVersionBlockWriter::Write() const {
    Bytes fixed;
    TLeWriter fixedOut(fixed);
    // Thirteen 32-bit fields, 52 bytes, in the fixed file information's order.
    for (uint32_t value : {kSignature, kStructVersion, High(FileVersion), Low(FileVersion), High(ProductVersion),
                           Low(ProductVersion), FileFlagsMask, FileFlags, FileOS, FileType, FileSubtype, FileDateMS,
                           FileDateLS})
        fixedOut.PutU32(value);

    std::vector<Bytes> strings;
    for (const auto& [name, text] : Strings) {
        Bytes value;
        AppendUtf16LE(text, value);
        TLeWriter(value).PutU16(0);
        if (text.size() + 1 > 0xFFFF) throw EQVError("A version-information string is too long");
        // The value length counts UTF-16 units including the terminating zero, so "1.0" gives 4.
        strings.push_back(Entry(name, kText, value, uint16_t(text.size() + 1), {}));
    }
    char tableKey[9];
    // Eight hex digits plus the terminator fill the 9 bytes; the defaults give "041103A4".
    std::snprintf(tableKey, sizeof tableKey, "%04X%04X", unsigned(Language), unsigned(CodePage));
    const Bytes table = Entry(Utf8ToUnicode(tableKey), kText, {}, 0, strings);
    const Bytes stringInfo = Entry(u"StringFileInfo", kText, {}, 0, {table});

    Bytes translation;
    TLeWriter translationOut(translation);
    translationOut.PutU16(Language);
    translationOut.PutU16(CodePage);
    const Bytes var = Entry(u"Translation", kBinary, translation, uint16_t(translation.size()), {});
    const Bytes varInfo = Entry(u"VarFileInfo", kText, {}, 0, {var});

    // The root's value is binary, so its length is the 52 bytes of fixed information.
    return Entry(u"VS_VERSION_INFO", kBinary, fixed, uint16_t(fixed.size()), {stringInfo, varInfo});
}

}  // namespace qv
