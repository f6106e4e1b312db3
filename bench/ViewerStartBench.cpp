// From process start to the viewer's window shown, for a package of 2,000 icons (five images
// each) against a package of one such icon, measured alternately in the same run. Each package
// is started as its own process under the offscreen platform with QUORVEX_REPORT_SHOWN set: it
// prints the moment its first showing has been handled on the monotonic clock and quits, so the
// time covers the program's start, the reading of the package and the building of the icon list,
// and not the event loop afterwards or the process's end. The ratio is that of the two medians
// (target: at most 2). The second benchmark starts the 2,000-icon package with its resource
// checks on and off (QUORVEX_BENCH_NO_CHECKS), alternately: the checks may cost at most a tenth.
// The third starts the 2,000-icon package compressed against the same package plain (target: at
// most 1.3).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchPackage.h"
#include "bench/BenchSupport.h"
#include "bench/PackageProcess.h"

namespace {

using qv::bench::Median;
using qv::bench::StartToShown;

constexpr int kManyIcons = 2000;

struct TPackage : qv::bench::TBenchPackage {
    explicit TPackage(int icons, bool compressed = false) : TBenchPackage(icons, "bench.run", compressed) {
        if (!built) throw std::runtime_error("the benchmark package does not build");
    }
};

// The medians of starting each package in turn, in milliseconds.
std::pair<double, double> AlternateStarts(benchmark::State& state, const TPackage& first, const TPackage& second) {
    std::vector<double> firstTimes, secondTimes;
    for (auto _ : state) {
        firstTimes.push_back(StartToShown(first.path));
        secondTimes.push_back(StartToShown(second.path));
    }
    // Medians, so that a burst of other work on the machine does not decide the ratio.
    return {Median(firstTimes) / 1000, Median(secondTimes) / 1000};
}

TPackage& ManyIcons() {
    static TPackage many(kManyIcons);
    return many;
}

void BM_ViewerStartToShown(benchmark::State& state) {
    static TPackage one(1);
    const auto [oneMs, manyMs] = AlternateStarts(state, one, ManyIcons());
    state.counters["one_icon_ms"] = oneMs;
    state.counters["icons_2000_ms"] = manyMs;
    state.counters["ratio"] = manyMs / oneMs;
}

void BM_CompressedViewerStartToShown(benchmark::State& state) {
    static TPackage compressed(kManyIcons, true);
    const auto [plainMs, compressedMs] = AlternateStarts(state, ManyIcons(), compressed);
    qv::bench::ReportRatio(state, "compressed", "plain", compressedMs, plainMs, 1.3);
}

BENCHMARK(BM_ViewerStartToShown)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_CompressedViewerStartToShown)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_ViewerStartChecks(benchmark::State& state) {
    static TPackage many(kManyIcons);
    std::vector<double> on, off;
    for (auto _ : state) {
        on.push_back(StartToShown(many.path, true));
        off.push_back(StartToShown(many.path, false));
    }
    qv::bench::ReportRatio(state, "checks_on", "checks_off", Median(on) / 1000, Median(off) / 1000, 1.1);
}

BENCHMARK(BM_ViewerStartChecks)->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

BENCHMARK_MAIN();
