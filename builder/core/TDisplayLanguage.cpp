/*
 * Converts the display language to and from its stored word and picks it from the locale
 * variables.
 */
#include "builder/core/TDisplayLanguage.h"

#include <string_view>

#include "platform/text/CaseFold.h"

namespace qv {

const char* TDisplayLanguage::SettingText() const { return FKind == English ? "en" : "ja"; }

TDisplayLanguage TDisplayLanguage::FromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // Only the first variable that is set decides: LC_ALL "C" with LANG "ja_JP.UTF-8" gives
        // English.
        if (!value || !*value) continue;
        const std::string_view name(value);
        return SameTextIgnoreCase(name.substr(0, 2), "ja") ? Japanese : English;
    }
    return English;
}

TDisplayLanguage TDisplayLanguage::FromSetting(const std::string& text, TDisplayLanguage fallback) {
    // Both words are tried case-insensitively, so "JA" gives Japanese; anything else falls back.
    for (TDisplayLanguage language : {TDisplayLanguage(Japanese), TDisplayLanguage(English)})
        if (SameTextIgnoreCase(text, language.SettingText())) return language;
    return fallback;
}

}  // namespace qv
