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
#include "bench/PackageProcess.h"
#include "compiler/QuorcompExports.h"
#include "tests/support/TestCommand.h"
#include "tests/support/TestProject.h"

namespace {

using qv::bench::Median;
using qv::bench::TimedShell;
using qv::bench::WithoutDisplay;
using qv::bench::TimedInto;
using qv::test::ShellQuoted;

constexpr int kIcons = 2000;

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
        TimedShell(WithoutDisplay(ShellQuoted(path) + " --extract " + ShellQuoted(icons)));
    }
};

void BM_ExtractAllIcons(benchmark::State& state) {
    static TPackage package;
    const std::string dest = package.project.Path("dest");
    std::vector<double> extract, copy;
    for (auto _ : state) {
        extract.push_back(qv::bench::ExtractAll(package.path, dest));
        copy.push_back(TimedInto("cp -r " + ShellQuoted(package.icons) + " " + ShellQuoted(dest), dest));
    }
    qv::bench::ReportRatio(state, "extract", "cp_r", Median(extract), Median(copy), 1.5);
}

BENCHMARK(BM_ExtractAllIcons)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
