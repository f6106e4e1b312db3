/*
 * Finds the overlay at the end of a file and reads its records. Locate checks the 16-byte trailer
 * and works out where the stream begins, Parse turns the stream into views, and CopyViews swaps
 * the views for owning entries. ReadViews keeps views into the caller's bytes, while Read, ReadFd
 * and ReadFile also copy, so their results own their data. A failure after the trailer's magic is
 * matched gives a Damaged result whose prefix is the whole file.
 */
#include "platform/res/TOverlay.h"

#include <cerrno>
#include <cstring>

#include "platform/res/EResFormatError.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/io/TLeReader.h"
#include "platform/io/TLeWriter.h"
#include "platform/res/TResStreamReader.h"

namespace qv {
namespace {

// Drops everything found, so a damaged overlay yields no resources. The prefix becomes the whole
// file, so a writer that copies the prefix keeps the damaged bytes as part of the program.
void MarkDamaged(TOverlay::TInfo& info, uint64_t fileSize, const std::string& error) {
    info.state = TOverlay::EState::Damaged;
    info.prefixSize = fileSize;
    info.streamLength = 0;
    info.entries.clear();
    info.views.clear();
    info.error = error;
}

}  // namespace

const char TOverlay::KMagic[8] = {'Q', 'V', 'R', 'S', 'R', 'C', '0', '1'};
const char TOverlay::KCompressedMagic[8] = {'Q', 'V', 'Z', 'R', 'E', 'S', '0', '1'};

TOverlay::TInfo TOverlay::Locate(const uint8_t* tail, size_t tailSize, uint64_t fileSize) {
    TInfo info;
    info.prefixSize = fileSize;
    // Below 16 bytes the state stays None with the whole file as prefix, and the tail is never
    // read, which lets callers pass nullptr with a size of 0.
    if (tailSize < KTrailerSize || fileSize < KTrailerSize) return info;
    const bool compressed = std::memcmp(tail, KCompressedMagic, 8) == 0;
    if (!compressed && std::memcmp(tail, KMagic, 8) != 0) return info;
    const uint64_t length = TLeReader::LoadU64(tail + 8);
    if (length > fileSize - KTrailerSize) {
        MarkDamaged(info, fileSize,
                    "overlay: the trailer's length " + std::to_string(length) + " points outside the file (size " +
                        std::to_string(fileSize) + ")");
        return info;
    }
    info.state = EState::Found;
    info.compressed = compressed;
    info.streamLength = length;
    // For a 1000-byte file whose trailer gives 200, the stream starts at 784 and runs to 984,
    // where the trailer begins.
    info.prefixSize = fileSize - KTrailerSize - length;
    return info;
}

void TOverlay::Parse(TInfo& info, const uint8_t* stream, size_t size) {
    try {
        info.views = TResStreamReader::ReadViews(stream, size);
    } catch (const EResFormatError& e) {
        // The file size is rebuilt from the located parts, so the damaged result's prefix is again
        // the whole file.
        MarkDamaged(info, info.prefixSize + info.streamLength + KTrailerSize,
                    std::string("overlay: ") + e.what());
    }
}

// The entries take copies of the data, so nothing in the result points into the stream.
void TOverlay::CopyViews(TInfo& info) {
    info.entries = ToEntries(info.views);
    info.views.clear();
}

TOverlay::TInfo TOverlay::ReadViews(const uint8_t* file, size_t size) {
    if (!file || size < KTrailerSize) return Locate(nullptr, 0, size);
    TInfo info = Locate(file + size - KTrailerSize, KTrailerSize, size);
    if (info.state == EState::Found)
        Parse(info, file + info.prefixSize, static_cast<size_t>(info.streamLength));
    return info;
}

TOverlay::TInfo TOverlay::Read(const uint8_t* file, size_t size) {
    TInfo info = ReadViews(file, size);
    CopyViews(info);
    return info;
}

TOverlay::TInfo TOverlay::ReadFd(int fd, const std::string& path) {
    const int64_t regularSize = RegularFileSize(fd);
    // When no regular file size is known, the result is state None with a prefix of 0.
    if (regularSize < 0) return TInfo{};
    const uint64_t fileSize = static_cast<uint64_t>(regularSize);
    uint8_t tail[KTrailerSize];
    if (fileSize < KTrailerSize) return Locate(nullptr, 0, fileSize);
    if (!ReadFileAt(fd, tail, sizeof tail, fileSize - KTrailerSize)) {
        TInfo info;
        MarkDamaged(info, fileSize, "overlay: cannot read the trailer of \"" + path + "\"");
        return info;
    }
    TInfo info = Locate(tail, sizeof tail, fileSize);
    if (info.state != EState::Found) return info;
    // The length was checked against the real file size, so this allocation is bounded by it.
    Bytes stream(static_cast<size_t>(info.streamLength));
    if (!ReadFileAt(fd, stream.data(), stream.size(), info.prefixSize)) {
        MarkDamaged(info, fileSize, "overlay: cannot read the stream of \"" + path + "\"");
        return info;
    }
    // The views point into the local stream buffer, which is freed on return, so they are copied
    // into entries before then.
    Parse(info, stream.data(), stream.size());
    CopyViews(info);
    return info;
}

TOverlay::TInfo TOverlay::ReadFile(const std::string& path) {
    const int fd = OpenFileForReading(path);
    if (fd < 0) throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    try {
        TInfo info = ReadFd(fd, path);
        CloseFile(fd);
        return info;
    } catch (...) {
        CloseFile(fd);
        throw;
    }
}

Bytes TOverlay::Trailer(uint64_t streamLength, bool compressed) {
    Bytes trailer(KTrailerSize);
    std::memcpy(trailer.data(), compressed ? KCompressedMagic : KMagic, sizeof KMagic);
    TLeWriter::StoreU64(trailer.data() + sizeof KMagic, streamLength);
    return trailer;
}

}  // namespace qv
