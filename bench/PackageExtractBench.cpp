// A package's --extract of every icon of a 2,000-icon package (five images each) into an empty
// folder, against cp -r of the same icon files, alternately in the same run; both run as
// processes through the shell. Target: at most 1.5 times the copy. With QV_BENCH_COMPRESSED=1
// the package is compressed first, so that two runs compare the extract of a compressed package
// (every block inflated by the process) with that of the plain one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "compiler/QuorcompExports.h"
#include "tests/support/TestCommand.h"
#include "tests/support/TestProject.h"

namespace {

using qv::bench::Clock;
using qv::bench::Median;
using qv::bench::Seconds;
using qv::test::ShellQuoted;

constexpr int kIcons = 2000;

void Run(const std::string& line);

struct TPackage {
    qv::test::TestProject project;
    std::string path;
    std::string icons;  // the files --extract writes, made once for cp to copy
    TPackage() {
        project.WriteManyIcons(kIcons, qv::test::TestProject::Fixture("five.ico"));
        path = project.Path("bench.run");
        if (CompilePackage(project.ProjectPath().c_str(), path.c_str(), 0) != 0)
            throw std::runtime_error("the benchmark package does not build");
        const char* compressed = std::getenv("QV_BENCH_COMPRESSED");
        if (compressed && std::string(compressed) == "1" && CompressPackage(path.c_str(), path.c_str(), 0) != 0)
            throw std::runtime_error("the benchmark package does not compress");
        icons = project.Path("icons");
        Run(ShellQuoted(path) + " --extract " + ShellQuoted(icons));
    }
};

void Run(const std::string& line) {
    if (std::system(("env -u DISPLAY -u QT_QPA_PLATFORM " + line + " > /dev/null").c_str()) != 0)
        throw std::runtime_error("failed: " + line);
}

// Milliseconds the line takes, its destination removed before and after.
double Timed(const std::string& line, const std::string& dest) {
    std::filesystem::remove_all(dest);
    const auto start = Clock::now();
    Run(line);
    const double ms = Seconds(start, Clock::now()) * 1000;
    std::filesystem::remove_all(dest);
    return ms;
}

void BM_ExtractAllIcons(benchmark::State& state) {
    static TPackage package;
    const std::string dest = package.project.Path("dest");
    std::vector<double> extract, copy;
    for (auto _ : state) {
        extract.push_back(Timed(ShellQuoted(package.path) + " --extract " + ShellQuoted(dest), dest));
        copy.push_back(Timed("cp -r " + ShellQuoted(package.icons) + " " + ShellQuoted(dest), dest));
    }
    qv::bench::ReportRatio(state, "extract", "cp_r", Median(extract), Median(copy), 1.5);
}

BENCHMARK(BM_ExtractAllIcons)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
