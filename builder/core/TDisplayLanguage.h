#pragma once
// The language the builder's own windows speak: Japanese, its texts' source, or English. The
// settings file keeps the user's choice as a word; without one the user's locale decides.
#include <string>

namespace qv {

class TDisplayLanguage {
public:
    enum TKind { Japanese, English };

    constexpr TDisplayLanguage(TKind kind = Japanese) : FKind(kind) {}

    TKind Kind() const { return FKind; }
    bool operator==(TDisplayLanguage other) const { return FKind == other.FKind; }
    bool operator!=(TDisplayLanguage other) const { return FKind != other.FKind; }

    // "ja" or "en", as the settings file stores it.
    const char* SettingText() const;
    // The locale's language as the C library reads it: the first set of LC_ALL, LC_MESSAGES and
    // LANG; Japanese when it starts with "ja", English for any other or none. nullptr counts as unset.
    static TDisplayLanguage FromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    // The stored word ("ja" or "en", any letter case) or, for a missing or unknown one, fallback.
    static TDisplayLanguage FromSetting(const std::string& text, TDisplayLanguage fallback);

private:
    TKind FKind;
};

}  // namespace qv
