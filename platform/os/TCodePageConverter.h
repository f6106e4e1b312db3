#pragma once
// One conversion between two code pages, by the system's own converter (iconv on POSIX systems,
// MultiByteToWideChar / WideCharToMultiByte on Windows). Bad input never fails and never stops
// the conversion: it becomes the target's replacement (U+FFFD where the target can hold it, else
// "?"). Names are iconv's spelling ("UTF-8", "CP932", "UTF-16LE"); on Windows "CPnnn" names code
// page nnn. Not thread-safe: one converter serves one conversion at a time.
#include <cstddef>
#include <memory>
#include <string>

namespace qv {

class TCodePageConverter {
public:
    // Throws EQVError when the system cannot convert between the two names.
    TCodePageConverter(const std::string& from, const std::string& to);
    ~TCodePageConverter();
    TCodePageConverter(const TCodePageConverter&) = delete;
    TCodePageConverter& operator=(const TCodePageConverter&) = delete;

    static bool Supports(const std::string& from, const std::string& to);

    // Appends the converted bytes to out.
    void Convert(const char* data, size_t size, std::string& out);
    // Appends the converted text to out; the target must be NativeUtf16Name().
    void Convert(const char* data, size_t size, std::u16string& out);
    // The byte length of the source character that starts at data (1 for a byte that starts
    // none, and at most size).
    size_t CharLength(const char* data, size_t size);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// The name of UTF-16 in the host's byte order (the layout of char16_t).
const char* NativeUtf16Name();

}  // namespace qv
