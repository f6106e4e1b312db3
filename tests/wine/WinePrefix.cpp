/*
 * Finds a wine64 loader, makes the shared Wine prefix with one script, and builds shell lines that
 * run a Windows program in that prefix on the given X display under a time limit. The constructor
 * records only the first problem it meets (no wine64, no display, or a failed script), and Ready()
 * is true only when none was met. Every part of a command line goes through ShellQuoted, and
 * standard error is thrown away. WindowsPath and LinuxPath are static and only rewrite text
 * between the two spellings.
 */
#include "tests/wine/WinePrefix.h"

#include <unistd.h>

#include <cctype>

#include "tests/e2e/XvfbDisplay.h"

namespace qv::test {
namespace {

const char kPrefix[] = QV_WINE_PREFIX;
// The prefix is made by one script for every Wine test, the shell ones included.
const char kMakePrefix[] = QV_SOURCE_DIR "/tests/wine/make_prefix.sh";

}  // namespace

std::string TWinePrefix::FindWine() {
    // Debian keeps the 64-bit loader out of the PATH.
    if (::access("/usr/lib/wine/wine64", X_OK) == 0) return "/usr/lib/wine/wine64";
    // Falls back to a PATH search; the constructor takes an empty result to mean wine64 is
    // missing.
    return TXvfbDisplay::FindProgram("wine64");
}

TWinePrefix::TWinePrefix(const std::string& display) : FWine(FindWine()), FDisplay(display) {
    // The checks run in this order, so Make is tried only once both wine64 and a display are
    // known.
    if (FWine.empty())
        FProblem = "wine64 is not installed";
    else if (FDisplay.empty())
        FProblem = "no X display";
    else if (!Make())
        FProblem = "the Wine prefix could not be made";
}

std::string TWinePrefix::Environment() const {
    // WINEDEBUG=-all silences Wine's debug channels, and the empty override disables mscoree and
    // mshtml. The trailing space lets further assignments or the command follow directly.
    return "WINEPREFIX=" + ShellQuoted(kPrefix) + " WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' DISPLAY=" +
           ShellQuoted(FDisplay) + " ";
}

bool TWinePrefix::Make() {
    // Success means only that the script exited with status 0; all of its output is discarded.
    return RunCommandLine("bash " + ShellQuoted(kMakePrefix) + " " + ShellQuoted(kPrefix) + " " + ShellQuoted(FDisplay) +
                          " >/dev/null 2>&1")
               .Status == 0;
}

std::string TWinePrefix::CommandLine(const std::string& program, const std::map<std::string, std::string>& env,
                                     int timeoutSeconds, const std::vector<std::string>& arguments) const {
    std::string vars, line = ShellQuoted(program);
    // The std::map yields its variables sorted by name, so the same env always gives the same
    // line.
    for (const auto& [name, value] : env) vars += name + "=" + ShellQuoted(value) + " ";
    for (const std::string& argument : arguments) line += " " + ShellQuoted(argument);
    // The assignments come before timeout, so timeout passes them on to wine64. Only standard
    // output reaches the caller, and timeout stops the run after timeoutSeconds.
    return Environment() + vars + "timeout " + std::to_string(timeoutSeconds) + " " + ShellQuoted(FWine) + " " + line +
           " 2>/dev/null";
}

TCommandOutcome TWinePrefix::Run(const std::string& program, const std::map<std::string, std::string>& env,
                                 int timeoutSeconds, const std::vector<std::string>& arguments) const {
    return RunCommandLine(CommandLine(program, env, timeoutSeconds, arguments));
}

// No slashes are changed: "/tmp/a" becomes "Z:/tmp/a".
std::string TWinePrefix::WindowsPath(const std::string& path) { return "Z:" + path; }

std::string TWinePrefix::LinuxPath(const std::string& windowsPath) {
    // The input needs a drive letter, a colon and at least one more character, so a bare "Z:"
    // gives "".
    if (windowsPath.size() < 3 || windowsPath[1] != ':') return {};
    std::string path = windowsPath.substr(2);
    for (char& c : path)
        if (c == '\\') c = '/';
    // The drive letter is case-blind: "z:\tmp\a" gives "/tmp/a", and "C:\x" gives the prefix
    // followed by "/drive_c/x". Any other drive gives "".
    const char drive = char(std::toupper(static_cast<unsigned char>(windowsPath[0])));
    return drive == 'Z' ? path : drive == 'C' ? std::string(kPrefix) + "/drive_c" + path : std::string();
}

}  // namespace qv::test
