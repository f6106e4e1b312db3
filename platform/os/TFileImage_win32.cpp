/*
 * Maps a whole file read-only through a Win32 file mapping, or falls back to Read when the path
 * cannot be opened or mapped. The file is opened for reading only, its size is checked, and a
 * read-only mapping object and a view of the whole file are made. Both handles are then closed,
 * and the view alone is kept in FMapping until the destructor unmaps it.
 */
#include "platform/os/TFileImage.h"

#include <windows.h>

#include "platform/os/FileIO.h"
#include "platform/os/Win32Text.h"

namespace qv {

// Only mapped images have FMapping set; images that were read or copied keep their bytes in FOwned
// and unmap nothing.
TFileImage::~TFileImage() {
    if (FMapping) UnmapViewOfFile(FMapping);
}

std::shared_ptr<const TFileImage> TFileImage::Map(const std::string& path) {
    // The file is not shared for writing, so while this handle is open another opener asking for
    // write access is refused, and an open that already writes makes this call fail and fall back
    // to Read.
    const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Whatever cannot be mapped is read, which also gives the file layer's own open error.
    if (file == INVALID_HANDLE_VALUE) return Read(path);
    LARGE_INTEGER size{};
    // Only disk files with a nonzero size that fits size_t are mapped. Pipes, devices and empty
    // files go to Read, and the check keeps the size_t cast below from truncating.
    const bool sized = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
                       uint64_t(size.QuadPart) <= uint64_t(SIZE_MAX);
    // A size of 0, 0 maps the file at its current full length.
    const HANDLE mapping = sized ? CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr) : nullptr;
    CloseHandle(file);
    void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (mapping) CloseHandle(mapping);  // the view stays valid without either handle
    if (!view) return Read(path);
    std::shared_ptr<TFileImage> image(new TFileImage);
    image->FMapping = view;
    image->FData = static_cast<const uint8_t*>(view);
    image->FSize = size_t(size.QuadPart);
    return image;
}

}  // namespace qv
