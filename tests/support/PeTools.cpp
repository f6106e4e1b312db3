/*
 * Runs MinGW's objdump, wrestool and the shell's command lookup through RunCommandLine, and turns
 * their text output into lists of strings, so tests can compare a written PE file with what
 * outside tools read from it. ComputedChecksum sums the file apart from the writer, StoredChecksum
 * reads the field it is compared with, and both find that field through CheckSumAt.
 */
#include "tests/support/PeTools.h"

#include <unistd.h>

#include <regex>
#include <sstream>

#include "platform/io/TLeReader.h"
#include "tests/support/TestCommand.h"

namespace qv::test {
namespace {

// Splits on '\n' only; a last line without a break is still returned, and an empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first group of each line of objdump's output (with option) that the pattern finds.
std::vector<std::string> ObjdumpFinds(const std::string& option, const std::string& path, const std::regex& pattern) {
    std::vector<std::string> out;
    // Lines the pattern misses are dropped, so an objdump that fails or prints nothing gives an
    // empty list.
    for (const std::string& l : Lines(RunCommandLine("x86_64-w64-mingw32-objdump " + option + " " + ShellQuoted(path)).Output)) {
        std::smatch m;
        if (std::regex_search(l, m, pattern)) out.push_back(m[1].str());
    }
    return out;
}

// The checksum sits 64 bytes into the optional header, which follows the offset stored at 0x3C,
// the 4-byte signature and the 20-byte file header: with 0x80 at 0x3C the field is at 0x80 + 24 +
// 64 = 0xD8.
size_t CheckSumAt(const Bytes& file) { return TLeReader::LoadU32(file.data() + 0x3C) + 24 + 64; }

}  // namespace

std::string PeStubPath(const std::string& name) {
    const std::string path = std::string(QV_PE_STUB_DIR) + "/" + name;
    return ::access(path.c_str(), R_OK) == 0 ? path : std::string();
}

bool HaveCommand(const std::string& name) { return RunCommandLine("command -v " + ShellQuoted(name)).Status == 0; }

std::vector<std::string> WrestoolList(const std::string& path) {
    static const std::regex line(R"(--type=(\S+) --name=(\S+) --language=(\S+) \[.* size=(\d+)\])");
    std::vector<std::string> out;
    for (const std::string& l : Lines(RunCommandLine("wrestool -l " + ShellQuoted(path)).Output)) {
        std::smatch m;
        // Unlike the objdump lists, a line the pattern misses is kept with an "unparsed: " prefix,
        // so a comparison shows it instead of losing it.
        out.push_back(std::regex_search(l, m, line) ? m[1].str() + " " + m[2].str() + " " + m[3].str() + " " + m[4].str()
                                                    : "unparsed: " + l);
    }
    return out;
}

std::vector<std::string> ObjdumpSections(const std::string& path) {
    static const std::regex line(R"(^\s+\d+\s+(\S+)\s+[0-9a-f]{8})");
    return ObjdumpFinds("-h", path, line);
}

std::vector<std::string> ObjdumpImportedDlls(const std::string& path) {
    static const std::regex line(R"(^\s*DLL Name:\s*(\S+))");
    return ObjdumpFinds("-p", path, line);
}

int64_t ObjdumpChecksum(const std::string& path) {
    static const std::regex line(R"(^CheckSum\s+([0-9a-fA-F]+))");
    const std::vector<std::string> found = ObjdumpFinds("-p", path, line);
    return found.empty() ? -1 : std::stoll(found.front(), nullptr, 16);
}

uint32_t StoredChecksum(const Bytes& file) { return TLeReader::LoadU32(file.data() + CheckSumAt(file)); }

uint32_t ComputedChecksum(const Bytes& file) {
    const size_t field = CheckSumAt(file);
    uint64_t sum = 0;
    // Words are read little-endian; the word at the checksum field is skipped so the stored value
    // does not count toward its own sum.
    for (size_t i = 0; i < file.size(); i += 4) {
        if (i == field) continue;
        uint32_t word = 0;
        // A last partial word is padded with zero bytes.
        for (size_t k = 0; k < 4 && i + k < file.size(); ++k) word |= uint32_t(file[i + k]) << (8 * k);
        sum += word;
        // The carry out of 32 bits is folded back in after each add: 0x1_2345_6789 becomes
        // 0x2345_678A.
        sum = (sum & 0xFFFFFFFF) + (sum >> 32);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    // Two folds bring the sum to 16 bits, then the file size is added, as the PE checksum defines.
    sum = (sum + (sum >> 16)) & 0xFFFF;
    return uint32_t(sum + file.size());
}

}  // namespace qv::test
