#pragma once
// The options every command answers before it does its work, and so before a graphical program
// starts a window system: --help and --version print on standard output and end with status 0;
// any other first argument that starts with "-" is an unknown option, answered with a short
// usage on standard error and status 2. Other arguments are left to the program.
#include <ostream>
#include <string>
#include <vector>

namespace qv {

class TProgramOptions {
public:
    static constexpr int KGoOn = -1;  // no option of ours: the program does its work
    static constexpr int KUsageError = 2;

    // usage: the "usage: ..." lines, each ending in a newline; description: what --help adds
    // below them; version: the line --version prints.
    TProgramOptions(std::string name, std::string usage, std::string description,
                    std::string version = ProjectVersion());

    // The exit status after answering the first argument (args without the program name), or
    // KGoOn.
    int Answer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;
    int Answer(int argc, char** argv, std::ostream& out, std::ostream& err) const;
    // "NAME: problem" and the usage on err; returns KUsageError.
    int UsageError(const std::string& problem, std::ostream& err) const;

    // The version of the whole project, as the build was configured with.
    static std::string ProjectVersion();

private:
    std::string FName;
    std::string FUsage;
    std::string FDescription;
    std::string FVersion;
};

}  // namespace qv
