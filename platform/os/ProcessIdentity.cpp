#include "platform/os/ProcessIdentity.h"

#include <cerrno>
#include <cstdlib>

namespace qv {

bool ProcessIdentityRuns(const std::string& identity) {
    // strtoll rather than a string stream: streams bring the whole locale library into the
    // statically linked Windows viewer.
    const char* start = identity.c_str();
    char* end = nullptr;
    errno = 0;
    const long long pid = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || pid <= 0 || pid > 0x7FFFFFFF) return false;
    const std::string now = ProcessIdentity(int(pid));
    return !now.empty() && now == identity;
}

}  // namespace qv
