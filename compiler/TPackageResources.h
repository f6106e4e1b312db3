#pragma once
// Adds the package resources in the layout the runtime reads (format/TPackageLayout): texts as
// raw data, the version block, the banner, and each icon as one icon resource per image plus its
// icon group. Each resource is written out as it is made.
#include <cstdint>
#include <string>

#include "platform/io/Bytes.h"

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

    uint32_t NextIconId() const { return FNextIconId; }

private:
    TResourceWriter& FOut;
    uint32_t FNextIconId = 1;  // one counter across the package icon and every icon
};

}  // namespace qv
