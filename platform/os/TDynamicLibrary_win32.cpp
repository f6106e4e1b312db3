/*
 * Loads libraries through LoadLibraryW, widening the UTF-8 path first, and keeps the system's
 * message for a failed load.
 */
#include "platform/os/TDynamicLibrary.h"

#include <windows.h>

#include "platform/os/Win32Text.h"

namespace qv {

bool TDynamicLibrary::Load(const std::string& path) {
    Unload();
    FHandle = LoadLibraryW(WideFromUtf8(path).c_str());
    // GetLastError is read at once, before other calls can overwrite it.
    FError = FHandle ? std::string() : SystemErrorText(GetLastError());
    return FHandle != nullptr;
}

void TDynamicLibrary::Unload() {
    if (FHandle) FreeLibrary(static_cast<HMODULE>(FHandle));
    FHandle = nullptr;
}

void* TDynamicLibrary::Symbol(const char* name) const {
    return FHandle ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(FHandle), name)) : nullptr;
}

}  // namespace qv
