#pragma once
// The character set the user's locale names, the system's answer behind the system code page.
#include <string>

namespace qv {

// The codeset of the locale in force, or of the environment's locale when the program still runs
// in the C locale; read without changing the program's own locale. Empty when none is named.
std::string LocaleCodeset();

}  // namespace qv
