// CompilePackage on generated projects of 200, 2,000 and 10,000 icons of five images each,
// against concatenating the same input bytes into one file, in the same run (target: 2.0 times
// at most). The peak memory of the quorcomp command building the package is measured in a child
// process and reported against the package size (target: 0.35 at most), showing that it stays
// flat as the icons grow. The 2,000-icon project is also built as a Windows package, from the
// library's Windows runtime as quorcomp builds one, against the same baseline.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "compiler/QuorcompExports.h"
#include "compiler/TPackageCompiler.h"
#include "format/TPackageLayout.h"
#include "platform/os/FileIO.h"
#include "platform/res/ResId.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TModuleResources.h"

extern char** environ;

namespace {

using qv::bench::Clock;
using qv::bench::Median;
using qv::bench::Seconds;

void PutU16(qv::Bytes& b, uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); }
void PutU32(qv::Bytes& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); }

qv::Bytes Image(int w, int bits, int seed) {
    qv::Bytes b;
    PutU32(b, 40); PutU32(b, w); PutU32(b, 2 * w); PutU16(b, 1); PutU16(b, bits);
    b.resize(40, 0);
    size_t rest = (bits <= 8 ? 4u << bits : 0) + size_t((w * bits + 31) / 32 * 4) * w + size_t((w + 31) / 32 * 4) * w;
    for (size_t i = 0; i < rest; ++i) b.push_back(static_cast<uint8_t>(i * 7 + seed));
    return b;
}

qv::Bytes Icon(int seed) {
    const int sizes[5][2] = {{16, 8}, {32, 8}, {16, 32}, {32, 32}, {48, 32}};
    std::vector<qv::Bytes> blocks;
    for (auto& s : sizes) blocks.push_back(Image(s[0], s[1], seed));
    qv::Bytes out;
    PutU16(out, 0); PutU16(out, 1); PutU16(out, 5);
    uint32_t offset = 6 + 16 * 5;
    for (int i = 0; i < 5; ++i) {
        out.push_back(sizes[i][0]); out.push_back(sizes[i][0]); out.push_back(0); out.push_back(0);
        PutU16(out, 1); PutU16(out, sizes[i][1]); PutU32(out, blocks[i].size()); PutU32(out, offset);
        offset += blocks[i].size();
    }
    for (auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
    return out;
}

void WriteText(const std::string& path, const std::string& text) { qv::WriteWholeFile(path, qv::Bytes(text.begin(), text.end())); }

struct Project {
    std::string folder;
    std::vector<std::string> inputs;
    explicit Project(int icons) {
        char pattern[] = "/tmp/qvbenchXXXXXX";
        folder = std::string(::mkdtemp(pattern)) + "/";
        std::filesystem::create_directory(folder + "icon");
        std::string info = "packname=Bench\r\nagreebutton=False\r\nshowiconbit=32\r\nshowiconwidth=32\r\nshowiconheight=32\r\n";
        info += "iconcount=" + std::to_string(icons) + "\r\n";
        for (int i = 0; i < icons; ++i) {
            const std::string name = "i" + std::to_string(i) + ".ico";
            qv::WriteWholeFile(folder + "icon/" + name, Icon(i));
            inputs.push_back(folder + "icon/" + name);
            info += "iconname" + std::to_string(i) + "=" + name + "\r\n";
        }
        WriteText(folder + "b_iconpackinfo.txt", info);
        WriteText(folder + "b.ipp", "[package]\r\niconpackinfo=b_iconpackinfo.txt\r\niconpacklang=b_iconpacklang.txt\r\n"
                                    "iconsrcdir=icon/\r\nmainicon=mainicon.ico\r\nversioninfo=v.bin\r\n");
        qv::WriteWholeFile(folder + "b_iconpacklang.txt", qv::Bytes{0xFF, 0xFE, 'E', 0, '\r', 0, '\n', 0});
        qv::WriteWholeFile(folder + "b_lang0_sys.txt", qv::Bytes{0xFF, 0xFE});
        qv::WriteWholeFile(folder + "b_lang0_readme.txt", qv::Bytes{0xFF, 0xFE});
        qv::WriteWholeFile(folder + "v.bin", qv::Bytes(752, 0));
        qv::WriteWholeFile(folder + "mainicon.ico", Icon(99999));
        for (const char* f : {"b_iconpackinfo.txt", "b.ipp", "b_iconpacklang.txt", "b_lang0_sys.txt",
                              "b_lang0_readme.txt", "v.bin", "mainicon.ico"})
            inputs.push_back(folder + f);
    }
    ~Project() { std::filesystem::remove_all(folder); }
};

Project& TheProject(int icons) {
    static std::map<int, std::unique_ptr<Project>> projects;
    std::unique_ptr<Project>& p = projects[icons];
    if (!p) p = std::make_unique<Project>(icons);
    return *p;
}

// The baseline: every input read and appended to one output file.
void Concatenate(const Project& p, const std::string& output) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (const auto& f : p.inputs) {
        const qv::Bytes b = qv::ReadWholeFile(f);
        if (::write(fd, b.data(), b.size()) != static_cast<ssize_t>(b.size())) std::abort();
    }
    ::close(fd);
}

// Peak resident memory (bytes) of the quorcomp command building the package, or -1.
double CommandPeakBytes(const Project& p, const std::string& output) {
    const std::string command = std::string(QV_BIN_DIR) + "/quorcomp";
    const std::string project = p.folder + "b.ipp";
    char* argv[] = {const_cast<char*>(command.c_str()), const_cast<char*>(project.c_str()),
                    const_cast<char*>(output.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, command.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(usage.ru_maxrss) * 1024;
}

// Times compile against concatenating the inputs, the two alternating, and reports the ratio.
template <typename TCompile>
void CompareWithConcatenation(benchmark::State& state, const Project& p, const char* what, TCompile compile) {
    std::vector<double> compiled, concatenated;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Concatenate(p, p.folder + "copy.bin");
        const auto t1 = Clock::now();
        if (!compile()) state.SkipWithError("build failed");
        const auto t2 = Clock::now();
        concatenated.push_back(Seconds(t0, t1));
        compiled.push_back(Seconds(t1, t2));
        state.SetIterationTime(Seconds(t1, t2));
    }
    qv::bench::ReportRatio(state, what, "concatenate", 1000 * Median(compiled), 1000 * Median(concatenated), 2);
}

void BM_CompilePackage(benchmark::State& state) {
    const Project& p = TheProject(static_cast<int>(state.range(0)));
    const std::string out = p.folder + "out.run";
    CompareWithConcatenation(state, p, "compile", [&] {
        return CompilePackage((p.folder + "b.ipp").c_str(), out.c_str(), 0) == 0;
    });
    const double size = double(std::filesystem::file_size(out));
    const double peak = CommandPeakBytes(p, p.folder + "command.run");
    if (peak < 0) state.SkipWithError("quorcomp failed");
    state.counters["package_MB"] = size / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_per_package"] = peak / size;
    // The process's own few megabytes outweigh a small package: the target is for 10,000 icons.
    std::printf("%ld icons: package %.1f MB, quorcomp peak memory %.1f MB, %.3f of the package%s\n",
                static_cast<long>(state.range(0)), size / 1e6, peak / 1e6, peak / size,
                state.range(0) >= 10000 ? " (target <= 0.35)" : "");
}

BENCHMARK(BM_CompilePackage)->Arg(200)->Arg(2000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(7);

// Whether the library carries the Windows runtime, as a build with the cross compiler makes it.
bool LibraryHasWindowsRuntime() {
    try {
        return qv::TModuleResources::FromFile(std::string(QV_BIN_DIR) + "/libquorcomp.so")
                   .FindView(qv::ResId::Number(qv::RT_RCDATA), qv::ResId::Name(qv::TPackageLayout::kRuntimeWin64)) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

// The exported CompilePackage with the library's own Windows runtime where it has one, as
// quorcomp and the builder build a ".exe"; otherwise the small MinGW-linked stub.
void BM_CompileWindowsPackage(benchmark::State& state) {
    const Project& p = TheProject(static_cast<int>(state.range(0)));
    const std::string out = p.folder + "out.exe";
    if (LibraryHasWindowsRuntime()) {
        std::printf("Windows package from the library's own Windows runtime\n");
        CompareWithConcatenation(state, p, "compile_exe", [&] {
            return CompilePackage((p.folder + "b.ipp").c_str(), out.c_str(), 0) == 0;
        });
    } else {
        const std::string stub = std::string(QV_PE_STUB_DIR) + "/plain.exe";
        if (::access(stub.c_str(), R_OK) != 0) {
            state.SkipWithError("no Windows runtime: the MinGW cross compiler was not installed at build time");
            return;
        }
        std::printf("Windows package from the test stub (the library has no Windows runtime)\n");
        const qv::Bytes runtime = qv::ReadWholeFile(stub);
        qv::TPackageCompiler compiler(runtime.data(), runtime.size());
        CompareWithConcatenation(state, p, "compile_exe", [&] { return compiler.Compile(p.folder + "b.ipp", out) == 0; });
    }
    state.counters["package_MB"] = double(std::filesystem::file_size(out)) / 1e6;
}

BENCHMARK(BM_CompileWindowsPackage)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
