/*
 * Handles the standard command-line options before a program does its own work. Answer looks only
 * at the first argument after the program name: help and version print to out and return 0, an
 * unknown option reports through UsageError and returns KUsageError, anything else returns KGoOn
 * so the caller continues.
 */
#include "common/TProgramOptions.h"

#include <utility>

namespace qv {

TProgramOptions::TProgramOptions(std::string name, std::string usage, std::string description, std::string version)
    : FName(std::move(name)), FUsage(std::move(usage)), FDescription(std::move(description)),
      FVersion(std::move(version)) {}

int TProgramOptions::Answer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const {
    // No arguments means no option to answer.
    if (args.empty()) return KGoOn;
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        out << FUsage << '\n'
            << FDescription << "\n\n"
            << "Options:\n"
               "  -h, --help  show this help and exit\n"
               "  --version   show the version and exit\n\n"
            << "See " << FName << "(1) for the details.\n";
        return 0;
    }
    if (first == "--version") {
        out << FVersion << '\n';
        return 0;
    }
    // A lone "-" also counts as an unknown option.
    if (!first.empty() && first[0] == '-') return UsageError("unknown option '" + first + "'", err);
    return KGoOn;
}

int TProgramOptions::Answer(int argc, char** argv, std::ostream& out, std::ostream& err) const {
    // argv[0] is the program name and is skipped; argc of 1 or less gives no arguments.
    const std::vector<std::string> args = argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                                                   : std::vector<std::string>();
    return Answer(args, out, err);
}

int TProgramOptions::UsageError(const std::string& problem, std::ostream& err) const {
    // The usage text already ends in a newline, so none is added after it.
    err << FName << ": " << problem << '\n' << FUsage;
    return KUsageError;
}

// QV_PROJECT_VERSION must be defined by the build for this to compile.
std::string TProgramOptions::ProjectVersion() { return QV_PROJECT_VERSION; }

}  // namespace qv
