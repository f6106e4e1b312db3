#pragma once
// The package file while it is built: a new file beside the output path that takes the output's
// place only once it is complete, so a failure at any step (a full disk included) leaves
// whatever was at the output path before byte for byte. For an ELF runtime, the runtime and every
// resource go to the file as they are made, so a build holds one resource at a time; a Windows
// runtime's resource section is written at Commit, its directory first.
#include <cstdint>
#include <memory>
#include <string>

namespace qv {

class TBufferedFdSink;
class TResourceWriter;

class TPackageOutput {
public:
    explicit TPackageOutput(std::string outputPath);
    ~TPackageOutput();  // removes the new file unless it was committed
    TPackageOutput(const TPackageOutput&) = delete;
    TPackageOutput& operator=(const TPackageOutput&) = delete;

    // Writes the runtime into a new executable file in the output's folder; the runtime must
    // stay alive until Commit. Throws EFCreateError when the folder cannot hold it, when the
    // output is a folder or a file we may not write, or when a write fails.
    void Create(const uint8_t* runtime, size_t size);
    // Where the package resources go, after Create.
    TResourceWriter& Resources() { return *FResources; }
    // Completes the new file and puts it in place of the output path. An output that is a
    // symbolic link is itself replaced: its target is never written. Throws EFCreateError on
    // failure.
    void Commit();

private:
    void Close();

    std::string FOutputPath;
    std::string FTempPath;
    int FFd = -1;
    std::unique_ptr<TBufferedFdSink> FSink;
    std::unique_ptr<TResourceWriter> FResources;
};

}  // namespace qv
