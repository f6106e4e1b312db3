#pragma once
// Icon files as a package writes them. A package decides how large its icons' files become (one
// group may list one large image thousands of times), so their size is bounded and found before
// any of their bytes are made; they are created new, never through a symbolic link.
#include <cstdint>
#include <string>

#include "platform/io/Bytes.h"

namespace qv {

class TQVIcon;

constexpr uint64_t kMaxIconFileBytes = uint64_t{256} << 20;

// The size of what the container writes for the icon, found without making its bytes. Throws
// EIconWriteError when the container refuses the icon.
uint64_t IconFileSize(TQVIcon& icon);
// What the container writes for the icon. Throws EFCreateError naming path, as for a file that
// cannot be created, when that would be more than kMaxIconFileBytes.
Bytes BoundedIconFileBytes(TQVIcon& icon, const std::string& path);
// Those bytes as a new file at path (WriteNewFileExclusive): an entry of that name fails.
void WriteNewIconFile(TQVIcon& icon, const std::string& path);

}  // namespace qv
