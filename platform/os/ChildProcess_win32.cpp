/*
 * Starts children with CreateProcessW and keeps each child's process handle in a locked map keyed
 * by process id. While that handle is open, Windows does not reuse the id, so a pid found in the
 * map still names our child. KillChildProcess and WaitChildProcess close the handle and erase the
 * entry through Reap, after which every call treats the pid as unknown. The argument vector is
 * joined into one command line, quoted so the child's C runtime splits it back into the same
 * arguments.
 */
#include "platform/os/ChildProcess.h"

#include <windows.h>

#include <map>
#include <mutex>

#include "platform/os/Win32Text.h"

namespace qv {
namespace {

// The children started here, by process id, until they are reaped: a handle keeps the id ours.
std::mutex& ChildrenLock() {
    static std::mutex lock;
    return lock;
}
std::map<int, HANDLE>& Children() {
    static std::map<int, HANDLE> children;
    return children;
}

HANDLE ChildHandle(int pid) {
    std::lock_guard<std::mutex> guard(ChildrenLock());
    const auto it = Children().find(pid);
    return it == Children().end() ? nullptr : it->second;
}

void Reap(int pid) {
    std::lock_guard<std::mutex> guard(ChildrenLock());
    const auto it = Children().find(pid);
    if (it == Children().end()) return;
    CloseHandle(it->second);
    Children().erase(it);
}

// One argument quoted as the C runtime's command-line parser reads it back.
std::wstring Quoted(const std::wstring& arg) {
    // Arguments with no whitespace or quote pass as they are; an empty one still gets quotes, so
    // it comes back as an empty argument.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a quote. In a\"b the quote gets 2×1+1 = 3
        // backslashes, giving "a\\\"b", which the parser reads back as one backslash and a literal
        // quote.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

}  // namespace

TProcessStart StartChildProcess(const std::vector<std::string>& argv, const std::string& workDir) {
    TProcessStart start;
    if (argv.empty()) {
        start.Error = ERROR_INVALID_PARAMETER;
        return start;
    }
    std::wstring commandLine;
    for (const std::string& arg : argv) commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(WideFromUtf8(arg));
    const std::wstring program = WideFromUtf8(argv[0]);
    const std::wstring folder = WideFromUtf8(workDir);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Passing program as the application name means no search along PATH takes place. The command
    // line goes in as a writable buffer because CreateProcessW may modify it.
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        start.Error = int(GetLastError());
        return start;
    }
    // Only the process handle is needed; the thread handle is closed at once.
    CloseHandle(info.hThread);
    start.Pid = int(info.dwProcessId);
    std::lock_guard<std::mutex> guard(ChildrenLock());
    // The map entry owns this handle until Reap closes it.
    Children()[start.Pid] = info.hProcess;
    return start;
}

bool IsChildProcessRunning(int pid) {
    const HANDLE h = ChildHandle(pid);
    // A zero-time wait that times out means the process is not yet signaled, that is, still
    // running; an unknown pid gives false.
    return h && WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
}

bool KillChildProcess(int pid) {
    const HANDLE h = ChildHandle(pid);
    if (!h) return false;
    // running is true only when the child was running and TerminateProcess accepted the request,
    // which sets its exit code to 1.
    const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT && TerminateProcess(h, 1);
    // TerminateProcess returns before the process has ended, so the wait makes sure it is gone
    // before the handle is closed.
    if (running) WaitForSingleObject(h, INFINITE);
    Reap(pid);
    return running;
}

int WaitChildProcess(int pid) {
    const HANDLE h = ChildHandle(pid);
    if (!h) return -1;
    WaitForSingleObject(h, INFINITE);
    DWORD code = 0;
    // The child's own exit code is returned as it is; there is no 128 + signal mapping as on
    // POSIX.
    GetExitCodeProcess(h, &code);
    Reap(pid);
    return int(code);
}

// Windows has no descriptor for a process's end; callers wait on the process instead.
int OpenChildProcessExitFd(int) { return -1; }

}  // namespace qv
