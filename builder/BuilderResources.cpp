/*
 * Looks up a raw data resource (type 10) of the running module by name and returns its bytes by
 * value, throwing EResNotFound when the lookup finds nothing.
 */
#include "builder/BuilderResources.h"

#include "platform/Errors.h"
#include "platform/res/ResId.h"
#include "platform/res/TModuleResources.h"

namespace qv {

Bytes BuilderRawResource(const char* name) {
    constexpr uint16_t kRawData = 10;
    const ResEntry* entry = TModuleResources::Self().Find(ResId::Number(kRawData), ResId::Name(name));
    if (!entry) throw EResNotFound(std::string("The resource ") + name + " was not found");
    return entry->data;
}

}  // namespace qv
