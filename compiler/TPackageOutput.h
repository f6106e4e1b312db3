#pragma once
// The package file while it is built: a new file beside the output path that takes the output's
// place only once it is complete, so a failure at any step (a full disk included) leaves
// whatever was at the output path before byte for byte.
#include <string>

#include "platform/Bytes.h"

namespace qv {

class TPackageOutput {
public:
    explicit TPackageOutput(std::string outputPath);
    ~TPackageOutput();  // removes the new file unless it was committed
    TPackageOutput(const TPackageOutput&) = delete;
    TPackageOutput& operator=(const TPackageOutput&) = delete;

    // Writes the runtime into a new executable file in the output's folder. Throws EFCreateError
    // when the folder cannot hold it, when the output is a folder or a file we may not write,
    // or when a write fails.
    void Create(const Bytes& runtime);
    // The new file, for the resource update.
    const std::string& Path() const { return FTempPath; }
    // Puts the new file in place of the output path. An output that is a symbolic link is
    // itself replaced: its target is never written. Throws EFCreateError on failure.
    void Commit();

private:
    std::string FOutputPath;
    std::string FTempPath;
};

}  // namespace qv
