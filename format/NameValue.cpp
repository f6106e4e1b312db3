/*
 * One template serves both char and char16_t strings, so both kinds of line split by the same
 * rule.
 */
#include "format/NameValue.h"

namespace qv {
namespace {

template <class String>
void Split(const String& line, String& name, String& value) {
    // "a=b=c" gives name "a" and value "b=c".
    const typename String::size_type at = line.find(typename String::value_type('='));
    if (at == String::npos) {
        // Both outputs are cleared, so nothing from an earlier call is left in them.
        name.clear();
        value.clear();
        return;
    }
    name = line.substr(0, at);
    value = line.substr(at + 1);
}

}  // namespace

void SplitNameValue(const std::string& line, std::string& name, std::string& value) { Split(line, name, value); }

void SplitNameValueW(const std::u16string& line, std::u16string& name, std::u16string& value) {
    Split(line, name, value);
}

}  // namespace qv
