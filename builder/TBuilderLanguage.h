#pragma once
// The display language of the running builder: the translators it installs into the application
// (the builder's English texts, or Qt's own Japanese ones) and the captions of the message dialog.
#include <string>

#include "builder/core/TDisplayLanguage.h"

namespace qv {

struct TBuilderSettings;

class TBuilderLanguage {
public:
    // The translation of the builder's texts, beside the program.
    static constexpr char kEnglishFile[] = "quorbuild_en.qm";

    // The stored choice or, without one, the locale's language.
    static TDisplayLanguage Chosen(const TBuilderSettings& settings);
    // Replaces the translators installed before: Japanese loads Qt's Japanese texts (the
    // builder's own are Japanese already), English the builder's translation from programDir
    // (Qt's own texts are English already). The message dialog's captions follow. False when a
    // translation could not be loaded; those texts then stay in their source language.
    static bool Apply(TDisplayLanguage language, const std::string& programDir);
    static TDisplayLanguage Current();
    // The captions of the program's message dialog in the current language.
    static void TranslateMessageDialog();
};

}  // namespace qv
