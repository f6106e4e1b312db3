#include "compiler/TPackageOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/PathEdit.h"
#include "platform/Errors.h"
#include "platform/io/TBufferedFdSink.h"
#include "platform/res/TOverlayWriter.h"
#include "platform/res/TPeImage.h"
#include "platform/res/TPeResourceWriter.h"

namespace qv {
namespace {

[[noreturn]] void Fail(const std::string& path, int err) {
    throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(err));
}

// Where the output stands now: nothing, a link (replaced, never followed), or a file. A folder,
// or a file its owner made read-only, is not replaced.
void CheckReplaceable(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) Fail(path, EISDIR);
    if (S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) != 0) Fail(path, errno);
}

}  // namespace

TPackageOutput::TPackageOutput(std::string outputPath) : FOutputPath(std::move(outputPath)) {}

TPackageOutput::~TPackageOutput() {
    if (FFd >= 0) ::close(FFd);
    if (!FTempPath.empty()) ::unlink(FTempPath.c_str());
}

void TPackageOutput::Create(const uint8_t* runtime, size_t size) {
    CheckReplaceable(FOutputPath);
    const std::string folder = ExtractFilePath(FOutputPath);
    std::string pattern = (folder.empty() ? std::string("./") : folder) + ".qvpkg-XXXXXX";
    FFd = ::mkostemp(&pattern[0], O_CLOEXEC);
    if (FFd < 0) Fail(FOutputPath, errno);
    FTempPath = pattern;
    // A package is a program: executable for whoever may read it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(FFd, 0777 & ~mask) != 0) Fail(FTempPath, errno);
    FSink = std::make_unique<TBufferedFdSink>(FFd, FTempPath);
    // A Windows runtime gets a resource section, any other an overlay.
    if (TPeImage::HasPeSignature(runtime, size))
        FResources = std::make_unique<TPeResourceWriter>(*FSink, runtime, size);
    else
        FResources = std::make_unique<TOverlayWriter>(*FSink, runtime, size);
}

void TPackageOutput::Close() {
    const int fd = FFd;
    FFd = -1;
    if (::close(fd) != 0) Fail(FTempPath, errno);
}

void TPackageOutput::Commit() {
    FResources->Finish();
    Close();
    // rename replaces the name itself: a link at the output path goes, its target stays.
    if (::rename(FTempPath.c_str(), FOutputPath.c_str()) != 0) Fail(FOutputPath, errno);
    FTempPath.clear();
}

}  // namespace qv
