// A shared object with its own built-in resources, loaded by the resource tests.
#include <cstring>

#include "platform/res/TModuleResources.h"
#include "platform/os/TOwnModule.h"

// Looks up type 10 under the given name in TModuleResources::Self(). It copies at most capacity
// bytes and returns the full size, so a caller can see truncation; it returns -1 when there is no
// such resource.
extern "C" __attribute__((visibility("default"))) long qv_test_plugin_read(const char* name, char* buffer,
                                                                           unsigned long capacity) {
    const qv::ResEntry* e = qv::TModuleResources::Self().Find(qv::ResId::Number(10), qv::ResId::Name(name));
    if (!e) return -1;
    const unsigned long n = e->data.size() < capacity ? e->data.size() : capacity;
    if (n) std::memcpy(buffer, e->data.data(), n);
    return static_cast<long>(e->data.size());
}

// Gives TOwnModule::IsMainProgram to C callers as 1 or 0.
extern "C" __attribute__((visibility("default"))) int qv_test_plugin_is_main_program() {
    return qv::TOwnModule::IsMainProgram() ? 1 : 0;
}
