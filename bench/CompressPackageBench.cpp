// The library's compressor on a package of 2,000 distinct icons drawn as icon sets draw theirs
// (TBenchIconSet: five images each, four bitmaps with alpha and mask and a 256-pixel PNG), made
// once into the build folder's cache. In the same run, from the same icon files:
// - the time to compress the plain package against `gzip -6` of it, alternately (target: at most
//   2 times as long);
// - the compressed Linux package's size against the installers others make of the icons:
//   makeself with gzip and NSIS with zlib (target: at most as large as either), reported besides
//   against NSIS with solid LZMA and `xz -6` of the plain package;
// - the same for the Windows package, when the library has its Windows runtime;
// - the compressed Linux package against the plain one, each run as a process, alternately: from
//   start to the window shown (target: at most 1.3 times) and its --extract of every icon
//   (target: at most 1.5 times).
// A missed target fails the benchmark and the program's status; a missing peer only skips.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchPackage.h"
#include "bench/BenchSupport.h"
#include "bench/PackageProcess.h"
#include "bench/PeerInstallers.h"
#include "bench/TBenchIconSet.h"
#include "platform/os/FileIO.h"
#include "platform/res/TOverlay.h"

namespace {

using qv::bench::Clock;
using qv::bench::Median;
using qv::bench::Seconds;
using qv::bench::TimedShell;
using qv::bench::TInstaller;

constexpr int kIcons = 2000;
constexpr double kMb = 1e6;

uint64_t FileSize(const std::string& path) { return qv::ReadWholeFile(path).size(); }

const std::string& IconFolder() {
    static const std::string folder = qv::bench::TBenchIconSet::Folder(kIcons);
    return folder;
}

struct TPackages {
    qv::bench::TBenchPackage plainRun{kIcons, "bench.run", false, IconFolder()};
    qv::bench::TBenchPackage plainExe{kIcons, "bench.exe", false, IconFolder()};
    std::string compressedRun = Path("kept-compressed.run");  // the one the other benchmarks run
    TPackages() {
        if (!plainRun.built) throw std::runtime_error("the benchmark package does not build");
        if (CompressPackage(plainRun.path.c_str(), compressedRun.c_str(), 0) != 0)
            throw std::runtime_error("the benchmark package does not compress");
    }
    std::string Path(const std::string& name) const { return plainRun.project.Path(name); }
};

const TPackages& Packages() {
    static const TPackages packages;
    return packages;
}

// The peers, each made once from the icon files.
struct TPeers {
    uint64_t iconBytes = 0;
    std::optional<TInstaller> makeself, nsisZlib, nsisLzma;
    TPeers() {
        for (int i = 0; i < kIcons; ++i) iconBytes += FileSize(IconFolder() + "i" + std::to_string(i) + ".ico");
        const TPackages& p = Packages();
        makeself = qv::bench::MakeselfGzip(IconFolder(), p.Path("icons-makeself.run"));
        nsisZlib = qv::bench::NsisInstaller(IconFolder(), "zlib", p.Path("icons-nsis-zlib.exe"));
        nsisLzma = qv::bench::NsisInstaller(IconFolder(), "/SOLID lzma", p.Path("icons-nsis-lzma.exe"));
        Print("makeself --gzip", makeself);
        Print("NSIS zlib", nsisZlib);
        Print("NSIS solid LZMA", nsisLzma);
    }
    void Print(const char* name, const std::optional<TInstaller>& peer) const {
        if (peer)
            std::printf("%s: %.2f MB (%.3f of the %.2f MB of icon files) in %.1f s\n", name, peer->bytes / kMb,
                        double(peer->bytes) / iconBytes, iconBytes / kMb, peer->seconds);
        else
            std::printf("%s: not installed, left out\n", name);
    }
};

const TPeers& Peers() {
    static const TPeers peers;
    return peers;
}

// The compressed package's size against each peer: at most as large as the gzip and zlib ones,
// its ratio to solid LZMA reported only.
void CompareWithPeers(benchmark::State& state, uint64_t ours) {
    const TPeers& peers = Peers();
    if (!peers.makeself && !peers.nsisZlib) {
        state.SkipWithError("neither makeself nor makensis is installed: no peer to compare with");
        return;
    }
    state.counters["compressed_MB"] = ours / kMb;
    std::printf("compressed %.2f MB (%.3f of the icon files)\n", ours / kMb, double(ours) / peers.iconBytes);
    const std::pair<const char*, const std::optional<TInstaller>&> held[] = {{"makeself_gzip", peers.makeself},
                                                                             {"nsis_zlib", peers.nsisZlib}};
    std::string worst;
    double worstRatio = 0;
    for (const auto& [name, peer] : held) {
        if (!peer) continue;
        const double ratio = double(ours) / peer->bytes;
        state.counters[std::string("to_") + name] = ratio;
        std::printf("compressed / %s %.3f (target <= 1)\n", name, ratio);
        if (ratio > worstRatio) worst = name, worstRatio = ratio;
    }
    if (peers.nsisLzma) {
        state.counters["to_nsis_lzma"] = double(ours) / peers.nsisLzma->bytes;
        std::printf("compressed / NSIS solid LZMA %.3f\n", double(ours) / peers.nsisLzma->bytes);
    }
    qv::bench::HoldToTarget(state, "compressed / " + worst, worstRatio, 1.0);
}

void BM_CompressTime(benchmark::State& state) {
    const TPackages& p = Packages();
    const std::string compressed = p.Path("compressed.run"), gzipped = p.Path("bench.run.gz");
    std::vector<double> ours, gzip;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (CompressPackage(p.plainRun.path.c_str(), compressed.c_str(), 0) != 0) throw std::runtime_error("no compression");
        ours.push_back(Seconds(start, Clock::now()));
        gzip.push_back(TimedShell("gzip -6 -c '" + p.plainRun.path + "' > '" + gzipped + "'"));
    }
    const double ms = Median(ours) * 1000, gzipMs = Median(gzip) * 1000;
    qv::bench::ReportRatio(state, "compress", "gzip6", ms, gzipMs, 2);
    qv::bench::HoldToTarget(state, "compress time / gzip -6", ms / gzipMs, 2);
}

void BM_LinuxPackageSize(benchmark::State& state) {
    const TPackages& p = Packages();
    const std::string compressed = p.Path("compressed.run"), gzipped = p.Path("bench.run.gz"),
                      xz = p.Path("bench.run.xz");
    for (auto _ : state) {
        if (CompressPackage(p.plainRun.path.c_str(), compressed.c_str(), 0) != 0) throw std::runtime_error("no compression");
    }
    TimedShell("gzip -6 -c '" + p.plainRun.path + "' > '" + gzipped + "'");
    TimedShell("xz -6 -c '" + p.plainRun.path + "' > '" + xz + "'");
    const double plain = FileSize(p.plainRun.path), ours = FileSize(compressed), xzBytes = FileSize(xz);
    state.counters["plain_MB"] = plain / kMb;
    state.counters["gzip6_MB"] = FileSize(gzipped) / kMb;
    state.counters["xz6_MB"] = xzBytes / kMb;
    state.counters["to_xz6"] = ours / xzBytes;
    std::printf("plain package %.2f MB, its gzip -6 %.2f MB, its xz -6 %.2f MB; compressed / xz -6 %.3f\n",
                plain / kMb, FileSize(gzipped) / kMb, xzBytes / kMb, ours / xzBytes);
    // The program part in front of the overlay cannot be compressed: it has to run.
    const double program = qv::TOverlay::ReadFile(compressed).prefixSize;
    state.counters["program_MB"] = program / kMb;
    std::printf("of the compressed package: the program %.2f MB, kept as it is, the compressed overlay %.2f MB\n",
                program / kMb, (ours - program) / kMb);
    if (Peers().makeself)
        std::printf("the compressed overlay alone / makeself_gzip %.3f\n", (ours - program) / Peers().makeself->bytes);
    CompareWithPeers(state, uint64_t(ours));
}

void BM_WindowsPackageSize(benchmark::State& state) {
    const TPackages& p = Packages();
    if (!p.plainExe.built) {
        state.SkipWithError("no Windows package: the compiler was built without the Windows runtime");
        return;
    }
    const std::string compressed = p.Path("compressed.exe");
    for (auto _ : state) {
        if (CompressPackage(p.plainExe.path.c_str(), compressed.c_str(), 0) != 0) throw std::runtime_error("no compression");
    }
    state.counters["plain_MB"] = FileSize(p.plainExe.path) / kMb;
    std::printf("plain Windows package %.2f MB\n", FileSize(p.plainExe.path) / kMb);
    CompareWithPeers(state, FileSize(compressed));
}

// The medians (ms) of run on the compressed package and on the plain one, alternately.
template <typename TRun>
std::pair<double, double> CompressedAndPlain(benchmark::State& state, TRun run) {
    const TPackages& p = Packages();
    std::vector<double> compressed, plain;
    for (auto _ : state) {
        compressed.push_back(run(p.compressedRun));
        plain.push_back(run(p.plainRun.path));
    }
    return {Median(compressed), Median(plain)};
}

void BM_StartCompressedAgainstPlain(benchmark::State& state) {
    const auto [compressed, plain] =
        CompressedAndPlain(state, [](const std::string& package) { return qv::bench::StartToShown(package) / 1000; });
    qv::bench::ReportRatio(state, "start_compressed", "start_plain", compressed, plain, 1.3);
    qv::bench::HoldToTarget(state, "start compressed / plain", compressed / plain, 1.3);
}

void BM_ExtractCompressedAgainstPlain(benchmark::State& state) {
    const std::string dest = Packages().Path("extracted");
    const auto [compressed, plain] =
        CompressedAndPlain(state, [&](const std::string& package) { return qv::bench::ExtractAll(package, dest); });
    qv::bench::ReportRatio(state, "extract_compressed", "extract_plain", compressed, plain, 1.5);
    qv::bench::HoldToTarget(state, "extract compressed / plain", compressed / plain, 1.5);
}

BENCHMARK(BM_CompressTime)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LinuxPackageSize)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowsPackageSize)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StartCompressedAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_ExtractCompressedAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

int main(int argc, char** argv) { return qv::bench::RunHeldToTargets(argc, argv); }
