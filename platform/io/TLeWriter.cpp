/*
 * Writes each UTF-16 unit and then a zero terminator, rejecting text that already holds a zero.
 */
#include "platform/io/TLeWriter.h"

namespace qv {

bool TLeWriter::PutZString16(const std::u16string& text) {
    if (text.find(u'\0') != std::u16string::npos) return false;
    FOut.reserve(FOut.size() + 2 * text.size() + 2);
    for (char16_t c : text) PutU16(c);
    PutU16(0);
    return true;
}

}  // namespace qv
