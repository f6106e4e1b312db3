#pragma once
// Which kind of package the builder makes: a Windows executable (".exe", the default) or the
// Linux viewer (".run"). The compiler tells them apart by the output's extension alone, so the
// extension is what the builder's choice decides; the settings file keeps it as a word.
#include <string>

namespace qv {

class TPackageTarget {
public:
    enum TKind { Windows, Linux };

    constexpr TPackageTarget(TKind kind = Windows) : FKind(kind) {}

    TKind Kind() const { return FKind; }
    bool operator==(TPackageTarget other) const { return FKind == other.FKind; }
    bool operator!=(TPackageTarget other) const { return FKind != other.FKind; }

    // ".exe" or ".run": the package name's extension.
    const char* Extension() const;
    // The compress-as dialog: its default extension (no dot) and its filter (UTF-8).
    const char* DefaultExt() const;
    const char* CompressAsFilter() const;
    // "Windows" or "Linux", as the settings file stores it.
    const char* SettingText() const;
    // The stored word in any letter case; a missing or unknown one is Windows.
    static TPackageTarget FromSetting(const std::string& text);

private:
    TKind FKind;
};

}  // namespace qv
