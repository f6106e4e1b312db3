#include "platform/os/TOwnModule.h"

#include <windows.h>

namespace qv {
namespace {

HMODULE OwnHandle() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&OwnHandle), &module);
    return module;
}

ResId IdOf(LPCWSTR id) {
    if (IS_INTRESOURCE(id)) return ResId::Number(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(id)));
    return ResId::Name(std::u16string(reinterpret_cast<const char16_t*>(id)));
}

struct TWalk {
    HMODULE module;
    std::vector<TResView>* views;
    LPCWSTR type = nullptr;
    LPCWSTR name = nullptr;
};

BOOL CALLBACK OnLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR param) {
    auto* walk = reinterpret_cast<TWalk*>(param);
    HRSRC found = FindResourceExW(module, type, name, language);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return TRUE;
    TResView view;
    view.type = IdOf(type);
    view.name = IdOf(name);
    view.language = language;
    view.data = static_cast<const uint8_t*>(data);
    view.size = SizeofResource(module, found);
    walk->views->push_back(std::move(view));
    return TRUE;
}

BOOL CALLBACK OnName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    EnumResourceLanguagesW(module, type, name, &OnLanguage, param);
    return TRUE;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR param) {
    EnumResourceNamesW(module, type, &OnName, param);
    return TRUE;
}

}  // namespace

// The Windows runtime keeps its resources in its resource section, not in a linked stream.
const uint8_t* TOwnModule::BuiltInData() { return nullptr; }
size_t TOwnModule::BuiltInSize() { return 0; }

bool TOwnModule::IsMainProgram() { return OwnHandle() == GetModuleHandleW(nullptr); }

std::string TOwnModule::OverlayFile() { return {}; }

std::vector<TResView> TOwnModule::SystemResources() {
    // The resource section is mapped with the module and stays for its life, so the views need
    // no owner. The system lists types, names and languages in the section's own order.
    std::vector<TResView> views;
    TWalk walk{OwnHandle(), &views};
    EnumResourceTypesW(walk.module, &OnType, reinterpret_cast<LONG_PTR>(&walk));
    return views;
}

}  // namespace qv
