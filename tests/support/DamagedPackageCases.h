#pragma once
// Damaged packages both viewers meet: edits of a built package's resources (a package of three
// icons and two languages, the first language's texts in Japanese) and the lines the report mode
// prints for each. The Linux viewer's process tests and the Windows viewer's Wine tests run the
// same table.
#include <functional>
#include <string>
#include <vector>

#include "platform/res/ResEntry.h"

namespace qv::test {

struct TDamagedPackageCase {
    const char* What;
    std::function<void(std::vector<ResEntry>&)> Damage;
    std::vector<std::string> Reported;  // parts of the report, each a whole line or its start
    // The Windows resource compiler takes the damaged resources (it checks icon groups itself).
    bool Linkable = true;
};

const std::vector<TDamagedPackageCase>& DamagedPackageCases();

}  // namespace qv::test
