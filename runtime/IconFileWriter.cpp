/*
 * Makes icon file bytes in two saves. The first save goes into a stream that only counts, which
 * gives the size. The bound is checked, and only then does a second save fill a memory stream
 * reserved to that size. WriteNewIconFile passes those bytes to an exclusive create.
 */
#include "runtime/IconFileWriter.h"

#include <algorithm>

#include "icon/TQVIcon.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"
#include "platform/io/TMemoryStream.h"

namespace qv {
namespace {

// Takes writes without keeping them, so that the size of a save is known for nothing.
class TSizeOnlyStream : public TStream {
public:
    size_t Read(void*, size_t) override { return 0; }
    // Size follows the furthest position reached, so seeking back and rewriting does not make the
    // size grow.
    size_t Write(const void*, size_t count) override {
        FPosition += count;
        FSize = std::max(FSize, FPosition);
        return count;
    }
    uint64_t Position() const override { return FPosition; }
    void SetPosition(uint64_t position) override { FPosition = position; }
    uint64_t Size() const override { return FSize; }

private:
    uint64_t FPosition = 0;
    uint64_t FSize = 0;
};

[[noreturn]] void ThrowTooLarge(const std::string& path) {
    throw EFCreateError("Cannot create file \"" + path + "\". The icon file would be larger than " +
                        std::to_string(kMaxIconFileBytes >> 20) + " MiB");
}

}  // namespace

uint64_t IconFileSize(TQVIcon& icon) {
    TSizeOnlyStream size;
    icon.SaveToStream(size);
    return size.Size();
}

Bytes BoundedIconFileBytes(TQVIcon& icon, const std::string& path) {
    TSizeOnlyStream size;
    try {
        icon.SaveToStream(size);
    } catch (const EIconWriteError&) {
        // Past 4 GiB the container refuses the offsets: that is past the bound as well.
        if (size.Size() > kMaxIconFileBytes) ThrowTooLarge(path);
        throw;
    }
    // The bound is checked before any bytes exist, so an icon that repeats a large image many
    // times never fills memory.
    if (size.Size() > kMaxIconFileBytes) ThrowTooLarge(path);
    TMemoryStream stream;
    // The measured size is at most 256 MiB here, so the cast fits, and the second save fills the
    // buffer without regrowing it.
    stream.Reserve(size_t(size.Size()));
    icon.SaveToStream(stream);
    return stream.TakeData();
}

void WriteNewIconFile(TQVIcon& icon, const std::string& path) {
    WriteNewFileExclusive(path, BoundedIconFileBytes(icon, path));
}

}  // namespace qv
