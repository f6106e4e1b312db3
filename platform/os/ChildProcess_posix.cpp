/*
 * Starts children with posix_spawn and tracks them by pid alone, which works because an unreaped
 * child's pid is not reused. IsChildProcessRunning only peeks with waitid and WNOWAIT, so it never
 * reaps. KillChildProcess and WaitChildProcess both end with a blocking waitpid that reaps. Once a
 * child is reaped, its pid no longer names a child of ours, so IsChildProcessRunning gives false
 * and WaitChildProcess gives -1.
 */
#include "platform/os/ChildProcess.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv {

namespace {

// Signals a host program commonly ignores or blocks; a child must start with default actions.
void ResetSignalsForChild(posix_spawnattr_t& attr) {
    // none is an empty mask, so the child starts with no signal blocked even when the caller
    // blocks some; defaults lists the signals whose actions are reset.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// exit(3) gives 3 and death by SIGKILL (9) gives 137; any other status gives -1.
int DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

int WaitRetrying(int pid, int* status, int options) {
    int result;
    do {
        result = waitpid(pid, status, options);
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

TProcessStart StartChildProcess(const std::vector<std::string>& argv, const std::string& workDir) {
    TProcessStart start;
    // An empty program path is reported as ENOENT without spawning anything.
    if (argv.empty() || argv[0].empty()) {
        start.Error = ENOENT;
        return start;
    }
    std::vector<char*> args;
    // The pointers borrow argv's strings, which outlive the posix_spawn call; the child gets its
    // own copies at exec.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The child changes to workDir before the program is run.
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    ResetSignalsForChild(attr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0].c_str(), &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        start.Error = error;
    } else {
        start.Pid = pid;
    }
    return start;
}

bool IsChildProcessRunning(int pid) {
    if (pid <= 0) return false;
    siginfo_t info{};
    int result;
    do {
        result = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (result < 0 && errno == EINTR);
    // With WNOHANG, waitid returns 0 and leaves si_pid 0 while the child has not ended; an ended
    // child fills si_pid, and a pid that is not our child makes the call fail.
    return result == 0 && info.si_pid == 0;  // 0: our child, not ended yet
}

bool KillChildProcess(int pid) {
    if (pid <= 0) return false;
    // Not yet reaped means the pid is still our child's, so the signal cannot hit a stranger.
    const bool running = IsChildProcessRunning(pid);
    if (running) kill(pid, SIGKILL);
    int status = 0;
    // SIGKILL cannot be caught, so this returns once the child is gone; it also reaps a child that
    // had already ended.
    WaitRetrying(pid, &status, 0);
    return running;
}

int WaitChildProcess(int pid) {
    if (pid <= 0) return -1;
    int status = 0;
    // A pid that is not our child makes waitpid return -1, which is passed on as -1.
    if (WaitRetrying(pid, &status, 0) != pid) return -1;
    return DecodeStatus(status);
}

int OpenChildProcessExitFd(int pid) {
#ifdef SYS_pidfd_open
    // The syscall gives -1 with errno set when the kernel refuses or lacks pidfd_open.
    if (pid > 0) return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#endif
    (void)pid;
    return -1;
}

}  // namespace qv
