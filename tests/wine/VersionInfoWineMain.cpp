// Prints what the system's version functions read from a program's version resource, as the
// file's properties in Explorer show it, one "name: value" line each (UTF-8):
//   size: N                          GetFileVersionInfoSizeW
//   translation: LLLLCCCC            each language and code page of \VarFileInfo\Translation
//   LLLLCCCC/Key: value              each standard string of that table that VerQueryValueW finds
//   signature: feef04bd              the fixed file information (\)
//   file_version: A.B.C.D, product_version: A.B.C.D
// Usage: verinfo_wine.exe FILE. Exit 1 when the file has no version information.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Print(const std::string& name, const std::string& value) { std::printf("%s: %s\n", name.c_str(), value.c_str()); }

std::string Utf8(const wchar_t* text, UINT length) {
    while (length > 0 && text[length - 1] == L'\0') --length;
    if (length == 0) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, int(length), &out[0], n, nullptr, nullptr);
    return out;
}

std::string Dotted(DWORD ms, DWORD ls) {
    return std::to_string(HIWORD(ms)) + "." + std::to_string(LOWORD(ms)) + "." + std::to_string(HIWORD(ls)) + "." +
           std::to_string(LOWORD(ls));
}

const wchar_t* const kKeys[] = {L"Comments",         L"CompanyName",   L"FileDescription", L"FileVersion",
                                L"InternalName",     L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename",
                                L"PrivateBuild",     L"ProductName",    L"ProductVersion",  L"SpecialBuild"};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &handle);
    Print("size", std::to_string(size));
    if (size == 0) return 1;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(argv[1], 0, size, block.data())) return 1;

    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length)) {
        const WORD* pairs = static_cast<const WORD*>(value);
        for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) {
            wchar_t table[16];
            std::swprintf(table, 16, L"%04X%04X", pairs[i], pairs[i + 1]);
            const std::string tableName = Utf8(table, UINT(wcslen(table)));
            Print("translation", tableName);
            for (const wchar_t* key : kKeys) {
                const std::wstring path = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + key;
                if (VerQueryValueW(block.data(), path.c_str(), &value, &length))
                    Print(tableName + "/" + Utf8(key, UINT(wcslen(key))), Utf8(static_cast<const wchar_t*>(value), length));
            }
        }
    }
    if (VerQueryValueW(block.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        char signature[16];
        std::snprintf(signature, sizeof signature, "%08lx", static_cast<unsigned long>(fixed->dwSignature));
        Print("signature", signature);
        Print("file_version", Dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
        Print("product_version", Dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
    }
    return 0;
}
