#pragma once
// Windows programs run under Wine for tests: one prefix per build tree (made once, under a lock,
// with the Windows UI font names mapped to Noto CJK), every run on the given X display and
// bounded in time. Without wine64 or a display there is no prefix and the tests skip.
#include <map>
#include <string>
#include <vector>

#include "tests/support/TestCommand.h"

namespace qv::test {

class TWinePrefix {
public:
    // Makes the prefix when it is not there yet; display is an X display name (":N").
    explicit TWinePrefix(const std::string& display);

    bool Ready() const { return FProblem.empty(); }
    const std::string& Problem() const { return FProblem; }

    // Runs program (a Linux path) with the environment's extra variables and the arguments, at
    // most timeoutSeconds; standard output only.
    TCommandOutcome Run(const std::string& program, const std::map<std::string, std::string>& env,
                        int timeoutSeconds = 60, const std::vector<std::string>& arguments = {}) const;
    // The shell line that Run runs, for callers that read the output as it comes.
    std::string CommandLine(const std::string& program, const std::map<std::string, std::string>& env,
                            int timeoutSeconds = 60, const std::vector<std::string>& arguments = {}) const;

    // The Windows spelling of a Linux path (drive Z: is the root).
    static std::string WindowsPath(const std::string& path);
    // The Linux path of a Windows path on drive C: (the prefix's) or Z: (the root).
    static std::string LinuxPath(const std::string& windowsPath);

    static std::string FindWine();

private:
    std::string Environment() const;
    bool Make();

    std::string FWine;
    std::string FDisplay;
    std::string FProblem;
};

}  // namespace qv::test
