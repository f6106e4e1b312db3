/*
 * Pairs each given icon name with a target of the kind its position selects, for the link tests to
 * plant.
 */
#include "tests/support/PlantedLinks.h"

#include <iterator>

namespace qv::test {

std::vector<std::pair<std::string, std::string>> PlantedLinkTargets(const std::vector<std::string>& names,
                                                                    const std::string& outside,
                                                                    const std::string& existing,
                                                                    const std::string& missing) {
    const std::string folder = !outside.empty() && outside.back() == '/' ? outside : outside + "/";
    // Position 0 points at new-<first name> inside the outside folder: names {"a.ico"} with
    // outside "/o" give ("a.ico", "/o/new-a.ico"); names past the fourth get no link.
    const std::string targets[] = {folder + "new-" + (names.empty() ? std::string() : names[0]), existing, missing,
                                   outside};
    std::vector<std::pair<std::string, std::string>> links;
    for (size_t i = 0; i < names.size() && i < std::size(targets); ++i)
        if (!names[i].empty()) links.emplace_back(names[i], targets[i]);
    return links;
}

}  // namespace qv::test
