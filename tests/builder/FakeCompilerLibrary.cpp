// A stand-in for the compiler library in the builder's tests. CompilePackage returns the code
// in $QV_FAKE_COMPILE_RESULT (default 0); when the code is 0 it writes an executable package (a
// script naming its source that sleeps $QV_FAKE_PACKAGE_SLEEP seconds, default 30, with the
// package information "ICONPACKINFO" appended as resources, so that it reads as a package),
// and appends "source|output|watched" to $QV_FAKE_COMPILE_LOG, where watched tells whether the
// process $QV_FAKE_WATCH_PID still existed when it was called. GetVersion returns 12345.
// Built once with both exports and once without CompilePackage.
#include <signal.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#define QV_FAKE_EXPORT extern "C" __attribute__((visibility("default")))

#ifndef QV_FAKE_WITHOUT_COMPILE
#include <string>

namespace {

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

void PutU16(std::string& out, uint32_t value) {
    out += char(value & 0xFF);
    out += char(value >> 8 & 0xFF);
}

void PutU32(std::string& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The package information as the overlay of a file: the stream's empty first record, one
// resource entry (RCDATA "ICONPACKINFO"), then the trailer "QVRSRC01" and the stream's length.
// Written by hand, since a library linking the project's own static libraries could no longer be
// unloaded between builds.
std::string InfoOverlay() {
    const std::string data = "packname=fake1\r\n";  // a multiple of four bytes
    std::string header;
    PutU16(header, 0xFFFF);
    PutU16(header, 10);
    for (char c : std::string("ICONPACKINFO")) PutU16(header, uint8_t(c));
    PutU16(header, 0);
    while ((header.size() + 8) % 4) header += '\0';
    header += std::string(16, '\0');  // data version, memory flags, language, version, characteristics
    std::string entry;
    PutU32(entry, 0);
    PutU32(entry, 32);
    PutU32(entry, 0xFFFF);
    PutU32(entry, 0xFFFF);
    entry += std::string(16, '\0');
    PutU32(entry, uint32_t(data.size()));
    PutU32(entry, uint32_t(header.size() + 8));
    entry += header + data;
    std::string trailer = "QVRSRC01";
    PutU32(trailer, uint32_t(entry.size()));
    PutU32(trailer, 0);
    return entry + trailer;
}

}  // namespace

QV_FAKE_EXPORT int32_t CompilePackage(const char* source, const char* output, int32_t) {
    const int result = EnvNumber("QV_FAKE_COMPILE_RESULT", 0);
    const int watched = EnvNumber("QV_FAKE_WATCH_PID", 0);
    if (const char* log = std::getenv("QV_FAKE_COMPILE_LOG")) {
        std::ofstream out(log, std::ios::app);
        out << source << '|' << output << '|' << (watched > 0 && kill(watched, 0) == 0 ? "alive" : "gone") << '\n';
    }
    if (result == 0) {
        std::ofstream(output, std::ios::binary) << "#!/bin/sh\n# package from " << source
                                                << "\nexec sleep ${QV_FAKE_PACKAGE_SLEEP:-30}\n" << InfoOverlay();
        chmod(output, 0755);
    }
    return result;
}
#endif

QV_FAKE_EXPORT uint16_t GetVersion() { return 12345; }
