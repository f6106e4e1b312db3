/*
 * Starts an Xvfb server found along PATH, learns the display number it chose through a pipe, and
 * stops it when the object is destroyed. The constructor either sets FName to ":N" or leaves it
 * empty and records why in FProblem. FPid is set as soon as the spawn succeeds, so the destructor
 * also ends a server that never reported a number.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

extern char** environ;

namespace qv::test {

std::string TXvfbDisplay::FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // With PATH unset, only /usr/bin and /bin are searched.
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry means the current folder.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

TXvfbDisplay::TXvfbDisplay(int timeoutSeconds) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        FProblem = "Xvfb is not installed";
        return;
    }
    int report[2];
    // Close-on-exec keeps both pipe ends out of the child; the dup2 onto descriptor 3 gives Xvfb a
    // copy without that flag.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        FProblem = "no pipe";
        return;
    }
    // Xvfb writes the display number it took to this descriptor once it accepts clients.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {xvfb, "-displayfd", "3", "-screen", "0", "1600x900x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(report[1]);
    if (error != 0) {
        ::close(report[0]);
        FProblem = "Xvfb did not start";
        return;
    }
    FPid = pid;
    std::string number;
    pollfd wait{report[0], POLLIN, 0};
    // Each poll may wait the full timeout, for example 20 seconds as 20000 ms, so a slow trickle
    // of bytes can take longer in total.
    while (number.find('\n') == std::string::npos && ::poll(&wait, 1, timeoutSeconds * 1000) > 0) {
        char buffer[16];
        const ssize_t got = ::read(report[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, size_t(got));
    }
    ::close(report[0]);
    const size_t end = number.find('\n');
    // An empty line before the newline counts as no report.
    if (end == std::string::npos || end == 0) {
        FProblem = "Xvfb reported no display in time";
        return;
    }
    // A report of "99\n" gives ":99".
    FName = ":" + number.substr(0, end);
}

TXvfbDisplay::~TXvfbDisplay() {
    if (FPid <= 0) return;
    ::kill(FPid, SIGTERM);
    int status = 0;
    ::waitpid(FPid, &status, 0);
}

}  // namespace qv::test
