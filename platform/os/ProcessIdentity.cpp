#include "platform/os/ProcessIdentity.h"

#include <sstream>

namespace qv {

bool ProcessIdentityRuns(const std::string& identity) {
    std::istringstream in(identity);
    long long pid = 0;
    if (!(in >> pid) || pid <= 0 || pid > 0x7FFFFFFF) return false;
    const std::string now = ProcessIdentity(int(pid));
    return !now.empty() && now == identity;
}

}  // namespace qv
