/*
 * Holds an icon as a header, a directory and one image per entry. LoadGuarded installs whatever a
 * loader function returns; a failure leaves the icon empty. Images may be produced on first use
 * through FReadImage and checked once through FCheckImage, each recorded in a per-index flag
 * vector. The public accessors reach an image through UsedImage, which checks the index, then runs
 * the check, then reads. Saving writes the header, a placeholder directory and every image, then
 * rewrites the directory with real offsets and sizes. ShortData marks internal shortfalls and is
 * turned into EIconLoadError or EIconWriteError.
 */
#include "icon/TQVIcon.h"

#include <limits>

#include "icon/IconBitmapFile.h"
#include "platform/res/EResDamaged.h"

namespace qv {
namespace {

// Thrown inside a load or a save only; the public operations replace it by their own error.
struct ShortData {};

void WriteExact(TStream& stream, const void* data, size_t size) {
    // A zero-length write is skipped. A short write throws.
    if (size != 0 && !stream.WriteExact(data, size)) throw ShortData{};
}

void WriteBlock(TStream& stream, const Bytes& block) { WriteExact(stream, block.data(), block.size()); }
void WriteBlock(TStream& stream, const TSharedBytes& block) { WriteExact(stream, block.data(), block.size()); }

Bytes EncodeDirectory(const std::vector<TIconDirEntry>& directory) {
    // One 16-byte record per entry, so 3 entries give 48 bytes.
    Bytes bytes(directory.size() * TIconDirEntry::kSize);
    for (size_t i = 0; i < directory.size(); ++i) directory[i].Encode(bytes.data() + i * TIconDirEntry::kSize);
    return bytes;
}

}  // namespace

// Resetting FHeader makes GetIconDir return a zero header and makes SaveToStream fail until
// something is loaded.
void TQVIcon::Clear() {
    FImages.clear();
    FReadImage = nullptr;
    FImageRead.clear();
    FCheckImage = nullptr;
    FImageChecked.clear();
    FDirectory.clear();
    FHeader.reset();
}

void TQVIcon::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EIconIndexError(index);
}

void TQVIcon::CheckImage(int index) const {
    // With no checker nothing runs. The flag is set only after the check returns, so a check that
    // throws runs again on the next use.
    if (!FCheckImage || FImageChecked[size_t(index)]) return;
    FCheckImage(size_t(index));
    FImageChecked[size_t(index)] = true;
}

const TIconImage& TQVIcon::Image(size_t index) const {
    // An image is read at most once. If FReadImage throws, its flag stays false and the next use
    // tries again.
    if (FReadImage && !FImageRead[index]) {
        FImages[index] = FReadImage(index);
        FImageRead[index] = true;
    }
    return FImages[index];
}

const TIconImage& TQVIcon::UsedImage(int index) const {
    CheckIndex(index);
    // Checked first: a damaged image is named as damaged, whatever its bytes make of its size.
    CheckImage(index);
    return Image(size_t(index));
}

void TQVIcon::CheckImages() const {
    // Runs the check and the read on every image, so a save fails before anything is written.
    for (int i = 0; i < int(FImages.size()); ++i) UsedImage(i);
}

void TQVIcon::LoadGuarded(const std::function<TLoaded()>& load) {
    // Cleared first, so a failing load leaves an empty icon rather than the previous one.
    Clear();
    try {
        TLoaded loaded = load();
        FHeader = loaded.Header;
        FDirectory = std::move(loaded.Directory);
        FImages = std::move(loaded.Images);
        FReadImage = std::move(loaded.ReadImage);
        // The flags are sized with the images; CheckImage and Image index them by the same image
        // index.
        FImageRead.assign(FImages.size(), false);
        FCheckImage = std::move(loaded.CheckImage);
        FImageChecked.assign(FImages.size(), false);
    } catch (const EResDamaged&) {
        // The package part that is damaged is named to the user, not folded into a bad icon.
        Clear();
        // Rethrown as it is, so the caller still sees EResDamaged.
        throw;
    } catch (...) {
        Clear();
        // Every other failure, ShortData included, becomes EIconLoadError.
        throw EIconLoadError();
    }
}

Bytes TQVIcon::ReadBytes(TStream& stream, uint64_t count) {
    // Checked against what the stream still holds before anything is allocated.
    if (count > stream.Remaining()) throw ShortData{};
    Bytes bytes(static_cast<size_t>(count));
    if (count != 0 && !stream.ReadExact(bytes.data(), bytes.size())) throw ShortData{};
    return bytes;
}

TIconDir TQVIcon::ReadIconDir(TStream& stream) {
    const Bytes bytes = ReadBytes(stream, TIconDir::kSize);
    return TIconDir::Decode(bytes.data());
}

TIconImage TQVIcon::ReadImage(TStream& stream, const TIconDirEntry& entry) {
    uint8_t start[TImageBlockSizes::kHeaderSize];
    const uint64_t at = stream.Position();
    // Peeks at up to 40 bytes, then rewinds so the block is read from its start. Near the end of
    // the stream fewer bytes may be seen, and BlockLength then rejects a bitmap header.
    const size_t seen = stream.Read(start, sizeof start);
    stream.SetPosition(at);
    const uint64_t length = TIconImage::BlockLength(start, seen, stream.Remaining(), entry);
    if (length == 0) throw ShortData{};
    return TIconImage::FromBlock(TSharedBytes(ReadBytes(stream, length)), entry);
}

TIconImage TQVIcon::ImageIn(const TSharedBytes& bytes, const TIconDirEntry& entry) {
    // At most the 40 header bytes are handed over as seen.
    const size_t seen = bytes.size() < TImageBlockSizes::kHeaderSize ? bytes.size() : TImageBlockSizes::kHeaderSize;
    const uint64_t length = TIconImage::BlockLength(bytes.data(), seen, bytes.size(), entry);
    if (length == 0) throw ShortData{};
    // Only the block's own length is kept, even if the bytes go on past it.
    return TIconImage::FromBlock(bytes.Sub(0, size_t(length)), entry);
}

TQVIcon::TLoaded TQVIcon::ReadFromStream(TStream& stream) {
    TLoaded loaded;
    loaded.Header = ReadIconDir(stream);
    // Count times 16 is computed in 64 bits, and ReadBytes weighs it against what the stream
    // holds.
    const Bytes directory = ReadBytes(stream, uint64_t(loaded.Header.Count) * TIconDirEntry::kSize);
    for (size_t i = 0; i < loaded.Header.Count; ++i)
        loaded.Directory.push_back(TIconDirEntry::Decode(directory.data() + i * TIconDirEntry::kSize));
    loaded.Images.reserve(loaded.Directory.size());
    for (const TIconDirEntry& entry : loaded.Directory) {
        // An offset past the end is refused before seeking. An offset equal to the size leaves
        // nothing available, so BlockLength returns 0. Images are read in directory order at their
        // own offsets, which may overlap.
        if (entry.ImageOffset > stream.Size()) throw ShortData{};
        stream.SetPosition(entry.ImageOffset);
        loaded.Images.push_back(ReadImage(stream, entry));
    }
    return loaded;
}

void TQVIcon::LoadFromStream(TStream& stream) {
    // The stream is captured by reference and used only during this call.
    LoadGuarded([&stream] { return ReadFromStream(stream); });
}

uint64_t TQVIcon::WriteImage(TStream& stream, const TIconImage& image) {
    WriteBlock(stream, image.Block);
    return image.Size();
}

void TQVIcon::SaveToStream(TStream& stream) {
    // Outside the try: index, check and read errors come through as they are, not as
    // EIconWriteError.
    CheckImages();
    try {
        if (!FHeader) throw ShortData{};
        // Works on a copy, so FDirectory changes only once the whole save has succeeded.
        std::vector<TIconDirEntry> directory = FDirectory;
        const uint64_t start = stream.Position();
        uint8_t header[TIconDir::kSize];
        FHeader->Encode(header);
        WriteExact(stream, header, sizeof header);
        const uint64_t directoryStart = stream.Position();
        // Written with the old values to reserve 16 bytes per entry; rewritten once offsets are
        // known.
        WriteBlock(stream, EncodeDirectory(directory));
        for (size_t i = 0; i < FImages.size(); ++i) {
            // Offsets are measured from where the header was written. With 2 entries the first
            // image starts at 6 + 32 = 38.
            const uint64_t offset = stream.Position() - start;
            // The directory's offset field holds only 32 bits.
            if (offset > std::numeric_limits<uint32_t>::max()) throw ShortData{};
            directory[i].ImageOffset = uint32_t(offset);
            directory[i].BytesInRes = uint32_t(WriteImage(stream, Image(i)));
        }
        const uint64_t end = stream.Position();
        stream.SetPosition(directoryStart);
        WriteBlock(stream, EncodeDirectory(directory));
        // The stream is left after the last image, not after the directory.
        stream.SetPosition(end);
        FDirectory = std::move(directory);
    } catch (...) {
        throw EIconWriteError();
    }
}

void TQVIcon::SaveImageToStream(TStream& stream, int index) const {
    const TIconImage& image = UsedImage(index);
    try {
        // The image always goes to position 0 of the stream.
        stream.SetPosition(0);
        WriteImage(stream, image);
    } catch (...) {
        throw EIconWriteError();
    }
}

// Before any load this gives an all-zero header.
TIconDir TQVIcon::GetIconDir() const { return FHeader ? *FHeader : TIconDir{}; }

TIconDirEntry TQVIcon::GetEntry(int index) const {
    CheckIndex(index);
    return FDirectory[size_t(index)];
}

bool TQVIcon::IsPngImage(int index) const {
    CheckIndex(index);
    // Reads the image but does not run its check.
    return Image(size_t(index)).IsPng();
}

Bytes TQVIcon::GetPngImage(int index) const {
    const TIconImage& image = UsedImage(index);
    // A bitmap image gives empty bytes. A PNG image gives its whole stream.
    return image.IsPng() ? image.Block.ToBytes() : Bytes();
}

Bytes TQVIcon::GetImageBitmapFile(int index) const {
    const TIconImage& image = UsedImage(index);
    // The directory entry supplies the width and height for the bitmap headers.
    return BuildImageBitmapFile(FDirectory[size_t(index)], image);
}

Bytes TQVIcon::GetMaskBitmapFile(int index) const {
    const TIconImage& image = UsedImage(index);
    return BuildMaskBitmapFile(FDirectory[size_t(index)], image);
}

namespace {

// The loaded bitmap of a bitmap file, or nullptr; no failure leaves this function.
std::unique_ptr<TDIBitmap> LoadBitmap(Bytes (*build)(const TIconDirEntry&, const TIconImage&),
                                      const TIconDirEntry& entry, const TIconImage& image) {
    try {
        Bytes file = build(entry, image);
        auto bitmap = std::make_unique<TDIBitmap>();
        // An empty file (a PNG image) or a failed load gives nullptr. Errors from UsedImage in the
        // callers are not caught here.
        if (!file.empty() && bitmap->LoadFromBytes(std::move(file))) return bitmap;
    } catch (...) {
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<TDIBitmap> TQVIcon::GetImageBitmap(int index) const {
    const TIconImage& image = UsedImage(index);
    return LoadBitmap(BuildImageBitmapFile, FDirectory[size_t(index)], image);
}

std::unique_ptr<TDIBitmap> TQVIcon::GetMaskBitmap(int index) const {
    const TIconImage& image = UsedImage(index);
    return LoadBitmap(BuildMaskBitmapFile, FDirectory[size_t(index)], image);
}

// The first entry matching both size bytes and bit count wins; otherwise the first entry of that
// size; otherwise 0. For a 48×48 32-bit request over [16×16 32-bit, 48×48 8-bit], the second loop
// returns 1. Image reads lazily but runs no check.
int TQVIcon::FindImage(uint16_t bitCount, uint8_t width, uint8_t height) const {
    const auto sizeMatches = [&](size_t i) {
        return FDirectory[i].Width == width && FDirectory[i].Height == height;
    };
    for (size_t i = 0; i < FImages.size(); ++i)
        if (sizeMatches(i) && Image(i).BitCount() == bitCount) return int(i);
    for (size_t i = 0; i < FImages.size(); ++i)
        if (sizeMatches(i)) return int(i);
    return 0;
}

}  // namespace qv
