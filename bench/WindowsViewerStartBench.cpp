// From process start to the Windows viewer's window shown, under Wine, for a Windows package of
// 2,000 icons (five images each) against a package of one such icon, measured alternately in the
// same run. Each package runs as its own process in the prefix the Wine tests share, on a virtual
// X display of the benchmark's own, with QUORVEX_REPORT_SHOWN set: the viewer prints its report
// once its window has been shown and painted, and quits. The time ends when the report's first
// line arrives (the program's clock under Wine is not this one), so it covers Wine starting the
// process, the reading of the package and the building of the window, not the process's end.
// The ratio is that of the two medians (target: at most 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchPackage.h"
#include "bench/BenchSupport.h"
#include "tests/e2e/XvfbDisplay.h"
#include "tests/wine/WinePrefix.h"

namespace {

using qv::bench::Clock;
using qv::bench::Median;
using qv::bench::Seconds;

constexpr int kManyIcons = 2000;

struct TPackage : qv::bench::TBenchPackage {
    explicit TPackage(int icons, bool compressed = false) : TBenchPackage(icons, "bench.exe", compressed) {}
};

// Milliseconds from starting the package under Wine to its report's first line.
double StartToShown(const qv::test::TWinePrefix& wine, const std::string& package) {
    const std::string line = wine.CommandLine(package, {{"QUORVEX_REPORT_SHOWN", "1"}}, 120);
    const auto started = Clock::now();
    FILE* out = ::popen(line.c_str(), "r");
    if (!out) throw std::runtime_error("the package could not be started");
    double shownMs = -1;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) {
        if (shownMs < 0 && std::string(buffer).rfind("shown_us: ", 0) == 0) shownMs = 1000 * Seconds(started, Clock::now());
    }
    ::pclose(out);
    if (shownMs < 0) throw std::runtime_error("the package did not report its window: " + package);
    return shownMs;
}

const qv::test::TWinePrefix& Wine() {
    static const qv::test::TXvfbDisplay display;
    static const qv::test::TWinePrefix wine(display.Running() ? display.Name() : std::string());
    return wine;
}

// Starts the two packages in turn and reports the medians' ratio of second to first.
void CompareStarts(benchmark::State& state, const TPackage& first, const TPackage& second, const char* firstName,
                   const char* secondName, double target) {
    const qv::test::TWinePrefix& wine = Wine();
    if (!wine.Ready()) {
        state.SkipWithError(("no Wine: " + wine.Problem()).c_str());
        return;
    }
    if (!first.built || !second.built) {
        state.SkipWithError("no Windows package: the compiler was built without the Windows runtime");
        return;
    }
    // Wine's server and its services start with the first program: once each before timing.
    StartToShown(wine, first.path);
    StartToShown(wine, second.path);
    std::vector<double> firstTimes, secondTimes;
    for (auto _ : state) {
        firstTimes.push_back(StartToShown(wine, first.path));
        secondTimes.push_back(StartToShown(wine, second.path));
    }
    qv::bench::ReportRatio(state, secondName, firstName, Median(secondTimes), Median(firstTimes), target);
}

const TPackage& ManyIcons() {
    static const TPackage many(kManyIcons);
    return many;
}

void BM_WindowsViewerStartToShown(benchmark::State& state) {
    static const TPackage one(1);
    CompareStarts(state, one, ManyIcons(), "one_icon", "icons_2000", 2);
}

// The 2,000-icon package compressed against the same package plain (target: at most 1.3).
void BM_CompressedWindowsViewerStartToShown(benchmark::State& state) {
    static const TPackage compressed(kManyIcons, true);
    CompareStarts(state, ManyIcons(), compressed, "plain", "compressed", 1.3);
}

BENCHMARK(BM_WindowsViewerStartToShown)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_CompressedWindowsViewerStartToShown)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
