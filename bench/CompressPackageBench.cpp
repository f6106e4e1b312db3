// Compressing the package of 2,000 icons (five images each) with the library's compressor,
// against `gzip -6` of the same package, alternately in the same run (target: at most 2 times
// as long). Reported besides: the sizes of the plain package, of the compressed one (target: at
// most 20.3 MB, which gzip makes of a real package of that many icons) and of `xz -6` and
// `gzip -6` of the plain one. Copies of one icon compress far better than any real package, so
// the second benchmark gives every icon pixels of its own (MakeIconsDistinct).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchPackage.h"
#include "bench/BenchSupport.h"
#include "platform/os/FileIO.h"

namespace {

using qv::bench::Clock;
using qv::bench::Median;
using qv::bench::Seconds;

constexpr int kIcons = 2000;

struct TPackage : qv::bench::TBenchPackage {
    const std::string& plain = path;
    explicit TPackage(bool distinct) : TBenchPackage(kIcons, "bench.run", false, distinct) {
        if (!built) throw std::runtime_error("the benchmark package does not build");
    }
};

uint64_t FileSize(const std::string& path) { return qv::ReadWholeFile(path).size(); }

double Run(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    return Seconds(start, Clock::now());
}

void CompressAgainstGzip(benchmark::State& state, const TPackage& p) {
    const std::string compressed = p.project.Path("compressed.run");
    const std::string gzipped = p.project.Path("bench.run.gz");
    std::vector<double> ours, gzip;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (CompressPackage(p.plain.c_str(), compressed.c_str(), 0) != 0) throw std::runtime_error("no compression");
        ours.push_back(Seconds(start, Clock::now()));
        gzip.push_back(Run("gzip -6 -c '" + p.plain + "' > '" + gzipped + "'"));
    }
    qv::bench::ReportRatio(state, "compress", "gzip6", Median(ours) * 1000, Median(gzip) * 1000, 2);
    const std::string xz = p.project.Path("bench.run.xz");
    Run("xz -6 -c '" + p.plain + "' > '" + xz + "'");
    const double mb = 1e6;
    const double plainMb = FileSize(p.plain) / mb, ourMb = FileSize(compressed) / mb, xzMb = FileSize(xz) / mb;
    state.counters["plain_MB"] = plainMb;
    state.counters["compressed_MB"] = ourMb;
    state.counters["gzip6_MB"] = FileSize(gzipped) / mb;
    state.counters["xz6_MB"] = xzMb;
    std::printf("plain %.2f MB, compressed %.2f MB (target <= 20.3), gzip -6 %.2f MB, xz -6 %.2f MB: "
                "compressed / xz -6 %.3f, compressed / 16.9 MB %.3f\n",
                plainMb, ourMb, FileSize(gzipped) / mb, xzMb, ourMb / xzMb, ourMb / 16.9);
}

void BM_CompressCopiesOfOneIcon(benchmark::State& state) {
    static const TPackage copies(false);
    CompressAgainstGzip(state, copies);
}

void BM_CompressDistinctIcons(benchmark::State& state) {
    static const TPackage distinct(true);
    CompressAgainstGzip(state, distinct);
}

BENCHMARK(BM_CompressCopiesOfOneIcon)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CompressDistinctIcons)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
