#pragma once
// Compresses a built package: its resources go into a compressed set (TCompressedSet) and the
// package is written anew through TPackageOutput, so the output path changes only once the new
// file is complete (the input may be the output). A Linux package's overlay is compressed whole;
// a Windows package keeps what the system itself reads uncompressed in its resource section
// ("MAINICON" with its images, the version block, the manifest) and what the runtime asks the
// system for by name (the message dialog's pictures), so Explorer still shows them.
// With keepIcons, icon resources stay uncompressed on both. A package already compressed is
// compressed again from its resources, so an added resource joins the set.
#include <string>

#include "platform/res/ResHeader.h"

namespace qv {

class TPackageCompressor {
public:
    // Throws EResFormatError for a damaged package and EFOpenError / EFCreateError when a file
    // cannot be read or written.
    static void Compress(const std::string& input, const std::string& output, bool keepIcons);
};

}  // namespace qv
