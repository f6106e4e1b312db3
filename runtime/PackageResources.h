#pragma once
// The viewer's reads of its own package's raw data resources (type 10), by name.
#include <memory>
#include <string>

#include "platform/io/TStream.h"
#include "platform/text/TUnicodeStringList.h"

namespace qv {

// A stream over the resource; throws EResNotFound naming it when there is none.
std::unique_ptr<TStream> OpenPackageResource(const std::string& name);
// A Unicode text resource of the package, read with byte-order mark detection.
TUnicodeStringList ReadUnicodeResource(const std::string& name);
// Before a copy of every icon: a compressed package inflates ahead of the copy on another thread.
void ReadAheadPackage();

}  // namespace qv
