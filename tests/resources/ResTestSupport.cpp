/*
 * Helpers for the resource tests: temporary folders that are deleted recursively, starting a
 * program with its output captured, paths built from QV_BIN_DIR and QV_TEST_DATA, and builders for
 * entries and icon bitmaps. Run captures standard output and error into files in its own TTempDir.
 * It reads them back before that folder is removed on return.
 */
#include "tests/resources/ResTestSupport.h"

#include <fcntl.h>
#include <cmath>
#include <ftw.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/io/TLeWriter.h"
#include "platform/os/FileIO.h"

extern char** environ;

namespace qv::test {
namespace {

// Callback for nftw. With FTW_DEPTH, a folder's contents are visited before the folder, so each
// folder is already empty when remove reaches it. A nonzero return stops the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

std::string ReadText(const std::string& path) {
    const Bytes b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}

}  // namespace

TTempDir::TTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qvres-test-XXXXXX";
    // mkdtemp fills in the XXXXXX in place in pattern's buffer; an empty TMPDIR counts as unset.
    if (!::mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
}

TTempDir::~TTempDir() {
    ::chmod(FPath.c_str(), 0700);  // a test may have made it read-only
    ::nftw(FPath.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Output goes to files, so the child can write any amount without the parent reading while it
// runs.
TRunResult Run(const std::vector<std::string>& argv) {
    TTempDir dir;
    const std::string outPath = dir.File("out"), errPath = dir.File("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // args[0] is used as a path, with no PATH search. If spawning fails, the result keeps status
    // -1 and empty output.
    const int rc = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    TRunResult result;
    if (rc != 0) return result;
    int status = 0;
    // waitpid is retried until it returns the child, for example after a signal interrupts it.
    while (::waitpid(pid, &status, 0) < 0) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    return result;
}

std::string QvresPath() { return std::string(QV_BIN_DIR) + "/qvres"; }

// Returns the first of two fixed locations that is executable.
std::string WindresPath() {
    for (const char* p : {"/usr/bin/i686-w64-mingw32-windres", "/usr/local/bin/i686-w64-mingw32-windres"})
        if (::access(p, X_OK) == 0) return p;
    return "";
}

std::string DataPath(const std::string& relative) { return std::string(QV_TEST_DATA) + "/" + relative; }

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

void CopyFile(const std::string& from, const std::string& to) {
    WriteWholeFile(to, ReadWholeFile(from));
    ::chmod(to.c_str(), FileMode(from));
}

unsigned FileMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    // Keeps the permission bits plus the setuid, setgid and sticky bits; a failed stat gives 0.
    return st.st_mode & 07777;
}

ResEntry MakeEntry(const ResId& type, const ResId& name, uint16_t language, const Bytes& data) {
    ResEntry e;
    e.type = type;
    e.name = name;
    e.language = language;
    e.data = data;
    return e;
}

Bytes BitmapImage(int width, int height, int bits, TMask mask) {
    // Rows are padded to four bytes. For width 16 at 24 bits, the stride is (384 + 31) / 32 * 4 =
    // 48 and the mask stride is (16 + 31) / 32 * 4 = 4.
    const size_t bytesPerPixel = size_t(bits / 8), stride = size_t((width * bits + 31) / 32) * 4;
    const size_t maskStride = size_t((width + 31) / 32) * 4;
    Bytes image;
    TLeWriter out(image);
    out.PutU32(40);
    out.PutU32(uint32_t(width));
    // The height is doubled because the header counts the color rows and the mask rows together.
    // The 40-byte header ends with the image size and then 16 zero bytes.
    out.PutU32(uint32_t(height * 2));
    out.PutU16(1);
    out.PutU16(uint16_t(bits));
    out.PutU32(0);
    out.PutU32(uint32_t((stride + maskStride) * size_t(height)));
    out.PutZeros(16);
    Bytes maskRows(maskStride * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x) {
            // dx and dy measure from the image center for each pixel's middle; r is 1 at the
            // midpoint of an edge, and the disc is r < 0.9.
            const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
            const double r = std::sqrt(dx * dx + dy * dy) * 2;
            const bool inside = r < 0.9;
            uint8_t* p = row.data() + size_t(x) * bytesPerPixel;
            // 24-bit images are colored everywhere. In 32-bit images, pixels outside the disc stay
            // zero with alpha 0, and the outer ring (r > 0.8) gets alpha 128.
            if (inside || bits == 24) {
                p[0] = uint8_t(60 + 150 * dy + 40);
                p[1] = uint8_t(90 + 100 * dx + 50);
                p[2] = uint8_t(200 - 80 * r);
            }
            if (bits == 32) p[3] = inside ? uint8_t(r > 0.8 ? 128 : 255) : 0;
            // Other sets every third diagonal; FromAlpha and PaddingSet set the mask outside the
            // disc.
            const bool masked = mask == TMask::Other ? (x + y) % 3 == 0 : !inside;
            if (masked) maskRows[size_t(y) * maskStride + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
        // Sets the lowest bit of each row's last mask byte, which lies past the width. For width
        // 16, that byte covers pixels 24 to 31.
        if (mask == TMask::PaddingSet && width % 32 != 0) maskRows[size_t(y) * maskStride + maskStride - 1] |= 1;
        out.PutBytes(row);
    }
    // All color rows come first, then all mask rows.
    out.PutBytes(maskRows);
    return image;
}

}  // namespace qv::test
