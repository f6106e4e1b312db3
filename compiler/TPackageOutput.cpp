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
#include "platform/TFdGatherSink.h"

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
    if (!FTempPath.empty()) ::unlink(FTempPath.c_str());
}

void TPackageOutput::Create(const Bytes& runtime) {
    CheckReplaceable(FOutputPath);
    const std::string folder = ExtractFilePath(FOutputPath);
    std::string pattern = (folder.empty() ? std::string("./") : folder) + ".qvpkg-XXXXXX";
    const int fd = ::mkostemp(&pattern[0], O_CLOEXEC);
    if (fd < 0) Fail(FOutputPath, errno);
    FTempPath = pattern;
    try {
        TFdGatherSink sink(fd, FTempPath);
        sink.Put(runtime.data(), runtime.size());
        sink.Flush();
        // A package is a program: executable for whoever may read it.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0777 & ~mask) != 0) Fail(FTempPath, errno);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) Fail(FTempPath, errno);
}

void TPackageOutput::Commit() {
    // rename replaces the name itself: a link at the output path goes, its target stays.
    if (::rename(FTempPath.c_str(), FOutputPath.c_str()) != 0) Fail(FOutputPath, errno);
    FTempPath.clear();
}

}  // namespace qv
