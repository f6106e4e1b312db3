/*
 * Damage starts from the lines of the package's own Verify. It then adds a "missing" line for each
 * required raw data resource that the lookup cannot find, unless Verify already gave that exact
 * line.
 */
#include "format/TPackageCheck.h"

#include <algorithm>

#include "format/TPackageLayout.h"
#include "platform/res/EResDamaged.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TModuleResources.h"

namespace qv {

bool TPackageCheck::Has(const TModuleResources& package, const char* name) {
    try {
        return package.FindView(ResId::Number(RT_RCDATA), ResId::Name(name)) != nullptr;
    } catch (const EResDamaged&) {
        // A damaged resource still counts as present. Verify reports its damage, so it gets no
        // "missing" line.
        return true;
    }
}

bool TPackageCheck::HasIndex(const TModuleResources& package) { return Has(package, TPackageLayout::kCheckIndex); }

std::vector<std::string> TPackageCheck::Damage(const TModuleResources& package) {
    std::vector<std::string> damaged = package.Verify();
    for (const char* required : {TPackageLayout::kInfo, TPackageLayout::kLanguageList}) {
        const std::string missing = std::string("RCDATA \"") + required + "\": missing from the package";
        // The match is on the exact text, so a Verify line worded differently does not stop this
        // one.
        if (!Has(package, required) && std::find(damaged.begin(), damaged.end(), missing) == damaged.end())
            damaged.push_back(missing);
    }
    return damaged;
}

}  // namespace qv
