/*
 * Puts the argument in place of the first %s of a language text and copies every other unit as it
 * is.
 */
#include "runtime/FormatW.h"

namespace qv {

std::u16string FormatW(std::u16string_view format, std::u16string_view argument) {
    std::u16string result;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
        // A '%' that is the last unit has nothing after it, so it is copied unchanged.
        if (c != u'%' || i + 1 >= format.size()) {
            result += c;
            continue;
        }
        const char16_t next = format[++i];
        if (next == u's' && !used) {
            result += argument;
            used = true;
        } else if (next == u'%') {
            result += next;
        } else {
            result += c;
            result += next;
        }
    }
    return result;
}

}  // namespace qv
