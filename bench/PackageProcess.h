#pragma once
// A Linux package run as its own process, timed: from its start to its window shown, and its
// --extract of every icon into an empty folder.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "tests/support/TestCommand.h"

extern char** environ;

namespace qv::bench {

inline long long NowMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The package reports the moment its first showing has been handled and quits
// (QUORVEX_REPORT_SHOWN), under the offscreen platform; without checks it skips its resource
// checks (QUORVEX_BENCH_NO_CHECKS).
inline std::vector<char*> ViewerEnvironment(std::vector<std::string>& storage, bool checks) {
    storage = {"QUORVEX_REPORT_SHOWN=1", "QT_QPA_PLATFORM=offscreen"};
    if (!checks) storage.push_back("QUORVEX_BENCH_NO_CHECKS=1");
    std::vector<char*> env;
    for (std::string& s : storage) env.push_back(s.data());
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QUORVEX_REPORT_SHOWN=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("QUORVEX_BENCH_NO_CHECKS=", 0) != 0)
            env.push_back(*e);
    }
    env.push_back(nullptr);
    return env;
}

// Microseconds from the start of the process to the moment it reports its window shown: the
// program's start, the reading of the package and the building of the icon list, not the event
// loop afterwards or the process's end.
inline double StartToShown(const std::string& package, bool checks = true) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> storage;
    std::vector<char*> env = ViewerEnvironment(storage, checks);
    std::string program = package;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const long long started = NowMicroseconds();
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    if (error == 0) ::waitpid(pid, &status, 0);
    const size_t at = report.find("shown_us: ");
    if (error != 0 || at == std::string::npos) throw std::runtime_error("the package did not report its window");
    return double(std::stoll(report.substr(at + 10)) - started);
}

// A command through the shell with no display, its output dropped.
inline std::string WithoutDisplay(const std::string& line) {
    return "env -u DISPLAY -u QT_QPA_PLATFORM " + line + " > /dev/null";
}

// Milliseconds the line takes without a display, its destination removed before and after.
inline double TimedInto(const std::string& line, const std::string& dest) {
    std::filesystem::remove_all(dest);
    const double ms = TimedShell(WithoutDisplay(line)) * 1000;
    std::filesystem::remove_all(dest);
    return ms;
}

// Milliseconds of the package's --extract of every icon into dest, which is removed around it.
inline double ExtractAll(const std::string& package, const std::string& dest) {
    return TimedInto(qv::test::ShellQuoted(package) + " --extract " + qv::test::ShellQuoted(dest), dest);
}

}  // namespace qv::bench
