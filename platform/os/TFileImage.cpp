/*
 * Builds shared, read-only file images that own their bytes; Read and Copy both go through Own.
 */
#include "platform/os/TFileImage.h"

#include "platform/os/FileIO.h"

namespace qv {

std::shared_ptr<const TFileImage> TFileImage::Own(Bytes bytes) {
    std::shared_ptr<TFileImage> image(new TFileImage);
    image->FOwned = std::move(bytes);
    // FData and FSize are taken after the move, so they describe the buffer the image keeps.
    image->FData = image->FOwned.data();
    image->FSize = image->FOwned.size();
    return image;
}

std::shared_ptr<const TFileImage> TFileImage::Read(const std::string& path) { return Own(ReadWholeFile(path)); }

std::shared_ptr<const TFileImage> TFileImage::Copy(const uint8_t* data, size_t size) {
    return Own(size ? Bytes(data, data + size) : Bytes());
}

}  // namespace qv
