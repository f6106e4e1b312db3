#include "platform/os/ProcessIdentity.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace qv {

std::string ProcessIdentity(int pid) {
    if (pid <= 0) return {};
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The name in brackets may hold blanks and brackets: the fields after it start at the last
    // closing one. The start time is field 22; the state, right after the name, is field 3.
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return {};
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number)
        if (!(fields >> field)) return {};
    return std::to_string(pid) + " " + field;
}

std::string OwnProcessIdentity() { return ProcessIdentity(int(::getpid())); }

}  // namespace qv
