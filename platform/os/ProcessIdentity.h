#pragma once
// Which process is which, beyond its id: ids are reused, so a process is named by its id and the
// moment it started. Files a process leaves for later runs carry its identity, and a later run
// tells whether that process still runs.
#include <string>

namespace qv {

// "PID STARTTIME" of a running process, STARTTIME in clock ticks since boot as the kernel keeps
// it; "" when no process of that id runs (or the system cannot tell).
std::string ProcessIdentity(int pid);
std::string OwnProcessIdentity();

// Whether the process an identity names still runs: one of that id that started at that moment.
bool ProcessIdentityRuns(const std::string& identity);

}  // namespace qv
