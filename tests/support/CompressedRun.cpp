/*
 * Reports whether QV_TEST_COMPRESSED is exactly "1"; unset or other values mean plain.
 */
#include "tests/support/CompressedRun.h"

#include <cstdlib>
#include <string>

namespace qv::test {

bool CompressedPackagesRun() {
    const char* value = std::getenv("QV_TEST_COMPRESSED");
    return value && std::string(value) == "1";
}

}  // namespace qv::test
