#include "runtime/IconFileNames.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "common/PathEdit.h"
#include "platform/os/FileIO.h"

namespace qv {

namespace {
constexpr unsigned kNumberLimit = 0x0FFFFFFF;
constexpr size_t kNumberDigits = 9;  // of the largest number below the limit
// Enough tries that only a folder that refuses every new entry ends the search.
constexpr int kMaxTries = 100;
}  // namespace

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), IsFileNameChar);
}

std::string SafeFolderStem(const std::string& packName, size_t maxBytes) {
    std::string stem = packName;
    for (char& c : stem)
        if (!IsFileNameChar(c)) c = '_';
    if (stem == "." || stem == "..") stem.insert(0, 1, '_');
    if (stem.size() > maxBytes) {
        size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return stem;
}

std::string MakeNewNumberedFolder(const std::string& tempDir, const std::string& stem) {
    static std::mt19937 random(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<unsigned> number(0, kNumberLimit - 1);
    std::string dir = tempDir;
    // The folder's files are handed to other programs, whose working folder is not ours.
    if (!IsAbsolutePath(dir)) {
        const std::string cwd = CurrentDirectory();
        if (cwd.empty()) return {};
        dir = AppendBackslash(cwd) + dir;
    }
    const std::string base = AppendBackslash(dir) + SafeFolderStem(stem, kMaxFileNameBytes - kNumberDigits);
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        const std::string folder = base + std::to_string(number(random));
        // mkdir fails on an existing name, so the folder is always one this call made.
        const ENewFolder made = MakeNewPrivateFolder(folder);
        if (made == ENewFolder::Made) return folder;
        if (made == ENewFolder::Failed) return {};
    }
    return {};
}

}  // namespace qv
