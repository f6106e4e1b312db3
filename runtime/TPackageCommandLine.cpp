/*
 * Turns the program's arguments into a TPackageCommandLine. Parse hands each argument in order to
 * a TParser, which writes straight into the result, then calls Finish for the checks that need
 * every argument. A TParser keeps only its first error. Any error sends the line back to the
 * window command, so only Bad makes the console answer. A first argument without "--" leaves the
 * whole line to the window.
 */
#include "runtime/TPackageCommandLine.h"


namespace qv {
namespace {

using TCommand = TPackageCommandLine::TCommand;

struct TOption {
    const char* name;
    TCommand command;
};

const TOption kCommands[] = {{"--help", TCommand::Help},       {"--list", TCommand::List},
                             {"--readme", TCommand::Readme},   {"--extract", TCommand::Extract},
                             {"--check", TCommand::Check}};

bool IsCommand(const std::string& arg, TCommand& command) {
    for (const TOption& o : kCommands)
        if (arg == o.name) {
            command = o.command;
            return true;
        }
    return false;
}

// A language number: decimal digits only, small enough for an int.
bool ParseLanguage(const std::string& text, int& language) {
    // At most six digits keeps std::stoi from overflowing. "999999" is the largest accepted, while
    // "", "-1" and "1a" are refused.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    language = std::stoi(text);
    return true;
}

class TParser {
public:
    explicit TParser(TPackageCommandLine& line) : FLine(line) {}

    void Argument(const std::string& arg) {
        TCommand command;
        // Commands and both switches are matched before the generic "--" test. Anything left is an
        // operand, read against the command seen so far, so "DIR --extract" fails while "--extract
        // DIR" does not.
        if (IsCommand(arg, command)) return Command(command);
        if (arg == "--overwrite") return Switch(FLine.Overwrite, arg);
        if (arg == "--agree") return Switch(FLine.Agree, arg);
        if (arg.rfind("--", 0) == 0) return Fail("unknown option " + arg);
        Operand(arg);
    }

    void Finish() {
        if (FLine.Bad()) return;
        if (FLine.Command == TCommand::Extract && !FHaveFolder) return Fail("--extract needs a folder");
        if ((FLine.Overwrite || FLine.Agree) && FLine.Command != TCommand::Extract)
            Fail("--overwrite and --agree go with --extract");
    }

private:
    void Command(TCommand command) {
        if (FSeen) return Fail("only one of --help, --list, --readme, --extract and --check at a time");
        FSeen = true;
        FLine.Command = command;
    }

    void Switch(bool& flag, const std::string& arg) {
        if (flag) return Fail(arg + " given twice");
        flag = true;
    }

    void Operand(const std::string& arg) {
        // Only the first operand after --readme is its language. A second one, or any operand
        // before a command, ends in the unexpected-argument error below.
        if (FLine.Command == TCommand::Readme && !FHaveLanguage) {
            FHaveLanguage = true;
            if (!ParseLanguage(arg, FLine.ReadmeLanguage)) Fail("--readme takes a language number, not " + arg);
            return;
        }
        if (FLine.Command == TCommand::Extract) {
            if (!FHaveFolder) {
                FHaveFolder = true;
                if (arg.empty()) return Fail("--extract needs a folder");
                FLine.Folder = arg;
            } else {
                FLine.Names.push_back(arg);
            }
            return;
        }
        Fail("unexpected argument " + arg);
    }

    void Fail(const std::string& why) {
        // Only the first failure is kept, so the message names the earliest problem in argument
        // order.
        if (FLine.Error.empty()) FLine.Error = why;
    }

    TPackageCommandLine& FLine;
    bool FSeen = false;
    bool FHaveLanguage = false;
    bool FHaveFolder = false;
};

}  // namespace

TPackageCommandLine TPackageCommandLine::Parse(const std::vector<std::string>& args) {
    TPackageCommandLine line;
    // Arguments that do not start with one of our options belong to someone else (the window
    // system takes its own): the window opens as it always has.
    if (args.empty() || args[0].rfind("--", 0) != 0) return line;
    TParser parser(line);
    for (const std::string& arg : args) parser.Argument(arg);
    parser.Finish();
    // With the command reset to Window, WantsConsole is true only through Bad, and the console
    // reports the error instead of running a half-checked command.
    if (line.Bad()) line.Command = TCommand::Window;
    return line;
}

TPackageCommandLine TPackageCommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    // argv[0] is the program name and is skipped, as the vector overload expects.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

}  // namespace qv
