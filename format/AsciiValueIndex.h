#pragma once
// The builder's name=value lookup of the package information, indexed once: the value of every
// name made of ASCII characters, keyed by its lower-case form, the first line of a name winning.
// Names with other characters are left out. The compiler's lookup is TNameIndex.
#include <string>
#include <unordered_map>

namespace qv {

class TAnsiStringList;

std::unordered_map<std::string, std::string> AsciiValueIndex(const TAnsiStringList& list);

}  // namespace qv
