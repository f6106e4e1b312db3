#pragma once
// Adds the package resources in the layout the runtime reads (format/TPackageLayout): texts as
// raw data, the version block, the banner, and each icon as one icon resource per image plus its
// icon group, and last the check index of them all. Each resource is written out as it is made.
#include <cstdint>
#include <string>

#include "platform/io/Bytes.h"
#include "platform/res/ResId.h"
#include "platform/res/TResourceCheckIndex.h"

namespace qv {

class TQVIcon;
class TResourceWriter;

class TPackageResources {
public:
    explicit TPackageResources(TResourceWriter& out) : FOut(out) {}

    void AddInfo(const std::string& infoText);
    void AddUnicodeText(const std::string& name, const std::u16string& text);
    void AddVersion(const Bytes& versionBlock);
    void AddBanner(const Bytes& png);
    // One icon resource per image under the next identifiers, then the group naming them.
    void AddIconGroup(const std::string& groupName, const TQVIcon& icon);
    // Last: the check index of every resource added before it.
    void AddCheckIndex();

    uint32_t NextIconId() const { return FNextIconId; }

private:
    // Writes the resource and records its check.
    void Add(const ResId& type, const ResId& name, uint16_t language, Bytes&& data);
    void Add(const ResId& type, const ResId& name, uint16_t language, const uint8_t* data, size_t size);

    TResourceWriter& FOut;
    TResourceCheckIndex FChecks;
    uint32_t FNextIconId = 1;  // one counter across the package icon and every icon
};

}  // namespace qv
