#pragma once
// A package part whose bytes do not match what the compiler recorded for it (a checksum, a
// stated size, deflate data that does not inflate). `Part()` names the part for the reader: a
// resource ("ICON \"CAT\"") or a block ("block 3"), so a package can say what was damaged.
#include <string>

#include "platform/res/EResFormatError.h"

namespace qv {

class EResDamaged : public EResFormatError {
public:
    EResDamaged(const std::string& part, const std::string& message)
        : EResFormatError(part + ": " + message), FPart(part) {}
    const std::string& Part() const { return FPart; }

private:
    std::string FPart;
};

}  // namespace qv
