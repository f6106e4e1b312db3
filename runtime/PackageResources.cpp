/*
 * Reads the program's own RT_RCDATA resources by name through the module's resource table.
 */
#include "runtime/PackageResources.h"

#include "platform/res/ResId.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TModuleResources.h"

namespace qv {

std::unique_ptr<TStream> OpenPackageResource(const std::string& name) {
    return TModuleResources::Self().Open(ResId::Number(RT_RCDATA), ResId::Name(name));
}

TUnicodeStringList ReadUnicodeResource(const std::string& name) {
    TUnicodeStringList list;
    // The stream from OpenPackageResource is released as soon as the list has loaded from it.
    list.LoadFromStream(*OpenPackageResource(name));
    return list;
}

void ReadAheadPackage() { TModuleResources::Self().ReadAhead(); }

}  // namespace qv
