#pragma once
// Windows programs in tests: the small stubs built with the MinGW cross compiler, and what
// readers independent of ours (icoutils' wrestool, binutils' objdump) and a checksum computed
// another way than the writer's say about a file.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"

namespace qv::test {

// "plain.exe" (no resources), "rsrc-last.exe" (its resource section last), "rsrc-reloc.exe"
// (relocations after it); "" when the cross compiler was not installed at build time.
std::string PeStubPath(const std::string& name);

bool HaveCommand(const std::string& name);
// wrestool -l, one "type name language size" line per resource in directory order.
std::vector<std::string> WrestoolList(const std::string& path);
// The section names objdump -h shows, in table order.
std::vector<std::string> ObjdumpSections(const std::string& path);
// The DLLs whose functions a program imports, as objdump -p names them.
std::vector<std::string> ObjdumpImportedDlls(const std::string& path);
// The CheckSum objdump -p shows; -1 when it shows none.
int64_t ObjdumpChecksum(const std::string& path);

// The checksum field of a PE file, and the checksum computed over 32-bit words.
uint32_t StoredChecksum(const Bytes& file);
uint32_t ComputedChecksum(const Bytes& file);

}  // namespace qv::test
