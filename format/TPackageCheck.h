#pragma once
// The check of a whole package, shared by the package's --check and qvres verify: every resource
// its check index lists, read and compared, and the parts without which it is no package (a file
// cut short loses its overlay, and with it all of them).
#include <string>
#include <vector>

namespace qv {

class TModuleResources;

class TPackageCheck {
public:
    // One line for each damaged or missing part, "PART: what is wrong"; empty when all is well.
    static std::vector<std::string> Damage(const TModuleResources& package);
    // Whether the package carries a check index (packages built before them do not).
    static bool HasIndex(const TModuleResources& package);

private:
    // Whether the raw data resource is there, damaged or not.
    static bool Has(const TModuleResources& package, const char* name);
};

}  // namespace qv
