/*
 * Reports the LC_CTYPE codeset, falling back to the environment's locale when the program's own
 * locale is still C or POSIX.
 */
#include "platform/os/LocaleCodeset.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace qv {

std::string LocaleCodeset() {
    const char* current = setlocale(LC_CTYPE, nullptr);
    if (current && std::strcmp(current, "C") != 0 && std::strcmp(current, "POSIX") != 0)
        return nl_langinfo(CODESET);
    std::string codeset;
    // A separate locale object reads the environment without changing the program's own locale.
    if (const locale_t fromEnvironment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
        codeset = nl_langinfo_l(CODESET, fromEnvironment);
        freelocale(fromEnvironment);
    }
    return codeset;
}

}  // namespace qv
