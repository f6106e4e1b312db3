/*
 * Hands every POSIX converter call to a TIconvConverter held in the private implementation, which
 * keeps iconv out of the public header.
 */
#include "platform/os/TCodePageConverter.h"

#include "platform/os/TIconvConverter.h"

namespace qv {

struct TCodePageConverter::TImpl {
    TIconvConverter iconv;
};

// Any exception from the TIconvConverter constructor passes through, and no converter is made.
TCodePageConverter::TCodePageConverter(const std::string& from, const std::string& to)
    : FImpl(new TImpl{TIconvConverter(from, to)}) {}

TCodePageConverter::~TCodePageConverter() = default;

bool TCodePageConverter::Supports(const std::string& from, const std::string& to) {
    return TIconvConverter::Supports(from, to);
}

void TCodePageConverter::Convert(const char* data, size_t size, std::string& out) {
    FImpl->iconv.Convert(data, size, out);
}

void TCodePageConverter::Convert(const char* data, size_t size, std::u16string& out) {
    FImpl->iconv.Convert(data, size, out);
}

size_t TCodePageConverter::CharLength(const char* data, size_t size) { return FImpl->iconv.CharLength(data, size); }

}  // namespace qv
