/*
 * Provides a fixed list of damaged-package cases, each pairing a name, an edit over the resource
 * list and a list of expected strings. The builders here return closures. Removing drops entries,
 * Cutting and CuttingEveryImage shorten data, OnFirstImageOf finds the image a group names and
 * hands it to an edit, and Info replaces the package information text. DamagedPackageCases builds
 * the list on its first call and returns the same object every time after.
 */
#include "tests/support/DamagedPackageCases.h"

#include <algorithm>

#include "platform/res/ResTypes.h"

namespace qv::test {
namespace {

using TResources = std::vector<ResEntry>;
using TDamage = std::function<void(TResources&)>;

bool Is(const ResEntry& e, uint16_t type, const std::string& name) {
    return e.type == ResId::Number(type) && e.name == ResId::Name(name);
}

// The name is captured as a pointer, which holds because every caller passes a string literal.
TDamage Removing(uint16_t type, const char* name) {
    return [type, name](TResources& r) {
        r.erase(std::remove_if(r.begin(), r.end(), [&](const ResEntry& e) { return Is(e, type, name); }), r.end());
    };
}

// Data is never grown: an entry already at or below the limit stays as it is.
TDamage Cutting(uint16_t type, const char* name, size_t size) {
    return [type, name, size](TResources& r) {
        for (ResEntry& e : r)
            if (Is(e, type, name)) e.data.resize(std::min(e.data.size(), size));
    };
}

// This touches every RT_ICON entry whatever its name, with the same no-growth rule as Cutting.
TDamage CuttingEveryImage(size_t size) {
    return [size](TResources& r) {
        for (ResEntry& e : r)
            if (e.type == ResId::Number(RT_ICON)) e.data.resize(std::min(e.data.size(), size));
    };
}

// The first image an icon group names: its identifier is the last field of the group's first
// 14-byte entry, after the 6-byte header.
TDamage OnFirstImageOf(const char* group, const std::function<void(TResources&, ResId)>& edit) {
    // Bytes 18 and 19 are 6 + 12, the last two bytes of entry 0, read low byte first. A group
    // under 20 bytes is passed over, and only the first matching group is edited.
    return [group, edit](TResources& r) {
        for (const ResEntry& e : r) {
            if (!Is(e, RT_GROUP_ICON, group) || e.data.size() < 20) continue;
            const ResId image = ResId::Number(uint16_t(e.data[18] | e.data[19] << 8));
            edit(r, image);
            return;
        }
    };
}

// The whole ICONPACKINFO data becomes the text's bytes without a terminator; a package lacking
// that entry is left unchanged.
TDamage Info(const std::string& text) {
    return [text](TResources& r) {
        for (ResEntry& e : r)
            if (Is(e, RT_RCDATA, "ICONPACKINFO")) e.data.assign(text.begin(), text.end());
    };
}

// This is the icon-load error line that several cases expect.
const char kIconError[] = "error: アイコンの読み込みに失敗";

}  // namespace

const std::vector<TDamagedPackageCase>& DamagedPackageCases() {
    // As a function-local static, the list is initialised once on first call and the returned
    // reference stays valid.
    static const std::vector<TDamagedPackageCase> cases = {
        {"no package information",
         Removing(RT_RCDATA, "ICONPACKINFO"),
         {"error: Resource \"ICONPACKINFO\" (type 10) not found\n", "error: Resource \"LANG-1_README\" (type 10) not found\n",
          "icons: 0\n"}},
        {"no language list", Removing(RT_RCDATA, "ICONPACKLANG"), {"error: Resource \"ICONPACKLANG\"", "languages: 0\n"}},
        {"a cut language list", Cutting(RT_RCDATA, "ICONPACKLANG", 3), {}},
        {"no read-me", Removing(RT_RCDATA, "LANG0_README"), {"error: Resource \"LANG0_README\""}},
        {"no second icon group", Removing(RT_GROUP_ICON, "_ICONPACK1"), {kIconError, "icons: 1\n"}},
        {"a cut second icon group", Cutting(RT_GROUP_ICON, "_ICONPACK1", 5), {kIconError, "icons: 1\n"}, false},
        {"an image of the second icon missing",
         OnFirstImageOf("_ICONPACK1",
                        [](TResources& r, ResId image) {
                            // Only the image entries go; the group still names the removed
                            // identifier.
                            r.erase(std::remove_if(r.begin(), r.end(),
                                                   [&](const ResEntry& e) {
                                                       return e.type == ResId::Number(RT_ICON) && e.name == image;
                                                   }),
                                    r.end());
                        }),
         {kIconError, "icons: 1\n"}},
        {"a cut image of the first icon",
         OnFirstImageOf("_ICONPACK0",
                        [](TResources& r, ResId image) {
                            // resize(3) is unconditional, so an image shorter than 3 bytes would
                            // be padded with zeros rather than kept.
                            for (ResEntry& e : r)
                                if (e.type == ResId::Number(RT_ICON) && e.name == image) e.data.resize(3);
                        }),
         {"icons: 3\n"}},
        // Images are read when drawn or written: the icons are listed, their tiles left empty.
        {"every icon image cut short", CuttingEveryImage(20), {"icons: 3\n"}},
        {"a banner that is no picture", Cutting(RT_RCDATA, "BANNERIMAGE", 3), {"banner: no\n"}},
        {"a value that is no number",
         Info("packname=Bad\r\nshowiconbit=abc\r\niconcount=3\r\n"),
         {"error: 'abc' is not a valid integer value", "LANG-1_README"}},
        {"a name short",
         Info("packname=Bad\r\niconcount=3\r\niconname0=a.ico\r\niconname1=b.ico\r\n"),
         {"error: List index out of bounds (2)", "icons: 2\n"}},
        {"a huge icon count",
         Info("packname=Bad\r\niconcount=2147483647\r\niconname0=a.ico\r\niconname1=b.ico\r\niconname2=c.ico\r\n"),
         {kIconError, "icons: 3\n"}},
    };
    return cases;
}

}  // namespace qv::test
