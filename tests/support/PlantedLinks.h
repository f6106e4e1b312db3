#pragma once
// Symbolic links a hostile user plants in a destination under the names of the icons a package
// will copy there, one of each kind: into an existing folder outside (dangling), onto an existing
// file outside, into folders that do not exist, and onto a folder. Both viewers' copy tests plant
// them; a copy must replace the links and change nothing outside.
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

// The links for the given icon names (in order, one per kind; an empty name skips its kind) and
// what each points at;
// existing is an existing file outside, outside its folder, missing a path under no folder.
std::vector<std::pair<std::string, std::string>> PlantedLinkTargets(const std::vector<std::string>& names,
                                                                    const std::string& outside,
                                                                    const std::string& existing,
                                                                    const std::string& missing);

}  // namespace qv::test
