/*
 * Names a Windows process by its id and creation time, opening it with limited query rights only.
 */
#include "platform/os/ProcessIdentity.h"

#include <windows.h>

namespace qv {

std::string ProcessIdentity(int pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process) return {};
    FILETIME created{}, exited{}, kernel{}, user{};
    DWORD code = 0;
    // A handle can still open for a process that has exited, so its exit code must also read
    // STILL_ACTIVE.
    const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE &&
                      GetProcessTimes(process, &created, &exited, &kernel, &user);
    CloseHandle(process);
    if (!runs) return {};
    // The two halves of the creation time form one 64-bit number.
    return std::to_string(pid) + " " + std::to_string(uint64_t(created.dwHighDateTime) << 32 | created.dwLowDateTime);
}

std::string OwnProcessIdentity() { return ProcessIdentity(int(GetCurrentProcessId())); }

}  // namespace qv
