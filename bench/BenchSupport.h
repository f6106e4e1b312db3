#pragma once
// Small helpers the benchmark programs share: wall-clock spans, medians, the ratio report, and
// the plain write that serves as the baseline of several targets.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"

namespace qv::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Seconds a shell command takes; throws when it fails.
inline double TimedShell(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    return Seconds(start, Clock::now());
}

// The operation's and the baseline's medians (ms) and their ratio as counters, and one printed
// line that names the target.
inline void ReportRatio(benchmark::State& state, const std::string& what, const std::string& baseline, double ms,
                        double baseMs, double target) {
    state.counters[what + "_ms"] = ms;
    state.counters[baseline + "_ms"] = baseMs;
    state.counters["ratio"] = ms / baseMs;
    std::printf("%s %.1f ms, %s %.1f ms (medians), ratio %.2f (target <= %g)\n", what.c_str(), ms, baseline.c_str(),
                baseMs, ms / baseMs, target);
}

// Whether a target was missed in this run: the programs that hold their figures to targets end
// with a non-zero status then (RunHeldToTargets).
inline bool& TargetMissed() {
    static bool missed = false;
    return missed;
}

// Marks the benchmark failed, naming the figure, when value is above its target.
inline bool HoldToTarget(benchmark::State& state, const std::string& figure, double value, double target) {
    if (value <= target) return true;
    TargetMissed() = true;
    char text[256];
    std::snprintf(text, sizeof text, "%s %.3f misses its target <= %g", figure.c_str(), value, target);
    state.SkipWithError(text);
    return false;
}

// The body of main for a program whose benchmarks use HoldToTarget.
inline int RunHeldToTargets(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return TargetMissed() ? 1 : 0;
}

// One open, one write, one close: what writing the same bytes costs at the least.
inline void PlainWrite(const std::string& path, const Bytes& bytes, mode_t mode = 0644) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) ::close(fd);
    if (!ok) throw std::runtime_error("plain write failed: " + path);
}

}  // namespace qv::bench
