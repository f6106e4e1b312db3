#pragma once
// Where the package's command-line answers go, piece by piece. Deliberately not std::ostream:
// the Windows runtime links its C++ library statically, and the stream and locale machinery
// would more than double its size.
#include <cstddef>
#include <string>
#include <type_traits>

namespace qv {

class TTextOut {
public:
    virtual ~TTextOut() = default;
    virtual void Write(const char* data, size_t size) = 0;

    TTextOut& operator<<(const std::string& text) {
        Write(text.data(), text.size());
        return *this;
    }
    TTextOut& operator<<(const char* text) { return *this << std::string(text); }
    TTextOut& operator<<(char c) {
        Write(&c, 1);
        return *this;
    }
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, char>, int> = 0>
    TTextOut& operator<<(T number) {
        return *this << std::to_string(number);
    }
};

}  // namespace qv
