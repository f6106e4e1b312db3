/*
 * Encodes and decodes the check index. Add records each resource's type, name, language, size and
 * CRC-32. Encode writes magic, version and count, then the entries, then a CRC-32 over everything
 * before it. Decode verifies that trailing CRC before parsing anything, then the magic and
 * version, then reads the entries. Any reader error is rethrown as EResDamaged naming the index
 * resource.
 */
#include "platform/res/TResourceCheckIndex.h"

#include "platform/io/TLeReader.h"
#include "platform/io/TLeWriter.h"
#include "platform/res/Crc32.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/ResTypes.h"

namespace qv {
namespace {

constexpr uint32_t kMagic = 0x4B435651;  // "QVCK"
constexpr uint32_t kVersion = 1;

// A kind byte of 1 marks a number followed by a u16, and 0 marks a zero-terminated UTF-16 name.
// ReadId treats any nonzero kind as a number.
void PutId(TLeWriter& out, const ResId& id) {
    out.PutU8(id.IsNumber() ? 1 : 0);
    if (id.IsNumber())
        out.PutU16(id.AsNumber());
    else
        out.PutZString16(id.AsName());
}

ResId ReadId(TLeReader& in) {
    if (in.ReadU8("id kind") != 0) return ResId::Number(in.ReadU16("id number"));
    return ResId::Name(in.ReadZString16("id name"));
}

// Only the listed numeric types get a word; other numbers read "type " followed by the id's text.
std::string TypeName(const ResId& type) {
    if (!type.IsNumber()) return type.ToString();
    switch (type.AsNumber()) {
        case RT_ICON: return "ICON";
        case RT_RCDATA: return "RCDATA";
        case RT_GROUP_ICON: return "GROUP_ICON";
        case RT_VERSION: return "VERSION";
        default: return "type " + type.ToString();
    }
}

}  // namespace

// The seed is 0, so the value depends only on the bytes.
uint32_t TResourceCheckIndex::Crc32(const uint8_t* data, size_t size) { return qv::Crc32(0, data, size); }

std::string TResourceCheckIndex::PartName(const ResId& type, const ResId& name) {
    return TypeName(type) + " " + (name.IsNumber() ? name.ToString() : "\"" + name.ToString() + "\"");
}

void TResourceCheckIndex::Add(const ResId& type, const ResId& name, uint16_t language, const uint8_t* data,
                              size_t size) {
    FChecks.push_back({type, name, language, uint32_t(size), Crc32(data, size)});
}

Bytes TResourceCheckIndex::Encode() const {
    Bytes bytes;
    TLeWriter out(bytes);
    out.PutU32(kMagic);
    out.PutU32(kVersion);
    out.PutU32(uint32_t(FChecks.size()));
    for (const TResourceCheck& c : FChecks) {
        PutId(out, c.type);
        PutId(out, c.name);
        out.PutU16(c.language);
        out.PutU32(c.size);
        out.PutU32(c.crc);
    }
    // The checksum covers magic through the last entry, and Decode recomputes it over size - 4
    // bytes.
    out.PutU32(Crc32(bytes.data(), bytes.size()));
    return bytes;
}

std::vector<TResourceCheck> TResourceCheckIndex::Decode(const uint8_t* data, size_t size) {
    const std::string part = PartName(ResId::Number(RT_RCDATA), ResId::Name(kName));
    // Sixteen bytes is the least a whole index can take: magic, version, count and trailing CRC, 4
    // bytes each. Checking this first also makes reading the last 4 bytes valid.
    if (size < 16 || Crc32(data, size - 4) != TLeReader::LoadU32(data + size - 4))
        throw EResDamaged(part, "the check index does not match its checksum");
    try {
        // The reader stops before the trailing CRC, so entries cannot run into it.
        TLeReader in(data, size - 4, "check index");
        if (in.ReadU32("magic") != kMagic || in.ReadU32("version") != kVersion)
            throw EResDamaged(part, "not a check index this program reads");
        const uint32_t count = in.ReadU32("count");
        std::vector<TResourceCheck> checks;
        // Each entry takes at least 16 bytes: a count past the data allocates nothing.
        if (count > in.Remaining() / 16) throw EResDamaged(part, "the check index is cut short");
        checks.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            TResourceCheck c;
            c.type = ReadId(in);
            c.name = ReadId(in);
            c.language = in.ReadU16("language");
            c.size = in.ReadU32("size");
            c.crc = in.ReadU32("crc");
            checks.push_back(std::move(c));
        }
        return checks;
    } catch (const EResDamaged&) {
        throw;
    } catch (const EResFormatError& e) {
        throw EResDamaged(part, e.what());
    }
}

}  // namespace qv
