#pragma once
// Whether this run of a test program builds compressed packages (QV_TEST_COMPRESSED=1): tests
// registered with COMPRESSED run once over plain packages and once over compressed ones.
namespace qv::test {

bool CompressedPackagesRun();

}  // namespace qv::test
