/*
 * Gives each package kind its extension, dialog filter and stored word.
 */
#include "builder/core/TPackageTarget.h"

#include "platform/text/CaseFold.h"

namespace qv {

const char* TPackageTarget::Extension() const { return FKind == Linux ? ".run" : ".exe"; }

// Skips the leading dot: ".run" gives "run".
const char* TPackageTarget::DefaultExt() const { return Extension() + 1; }

const char* TPackageTarget::CompressAsFilter() const {
    return FKind == Linux ? "パッケージファイル(*.run)|*.run" : "パッケージファイル(*.exe)|*.exe";
}

const char* TPackageTarget::SettingText() const { return FKind == Linux ? "Linux" : "Windows"; }

TPackageTarget TPackageTarget::FromSetting(const std::string& text) {
    // Only "Linux" in any case selects Linux; an empty or unknown word gives Windows.
    return SameTextIgnoreCase(text, TPackageTarget(Linux).SettingText()) ? Linux : Windows;
}

}  // namespace qv
