// The options every command answers: the shared rules, and each installed program run without a
// display, where the builder must answer before it starts a window system.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/TProgramOptions.h"
#include "tests/support/TestCommand.h"

namespace qv {
namespace {

TEST(ProgramOptions, AnswersHelpVersionAndUnknownOptionsAndLeavesTheRest) {
    // Takes the program name, the usage line, the description and the version text. Answer writes
    // help and version to out and errors to err.
    const TProgramOptions options("prog", "usage: prog [FILE]\n", "Does things.", "9.8");
    struct TCase {
        std::vector<std::string> Args;
        int Status;
        std::string Out, Err;
    } cases[] = {
        {{}, TProgramOptions::KGoOn, "", ""},
        {{"file"}, TProgramOptions::KGoOn, "", ""},
        {{"file", "--help"}, TProgramOptions::KGoOn, "", ""},  // only the first argument is an option
        {{"--version", "x"}, 0, "9.8\n", ""},
        {{"-x"}, 2, "", "prog: unknown option '-x'\nusage: prog [FILE]\n"},
        {{"-"}, 2, "", "prog: unknown option '-'\nusage: prog [FILE]\n"},
        {{"--helpme"}, 2, "", "prog: unknown option '--helpme'\nusage: prog [FILE]\n"},
    };
    // Answer returns KGoOn when the program should carry on, 0 after printing help or version, and
    // 2 after reporting an unknown option followed by the usage on err. A lone '-' and near names
    // such as '--helpme' count as unknown.
    for (const TCase& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(options.Answer(c.Args, out, err), c.Status) << testing::PrintToString(c.Args);
        EXPECT_EQ(out.str(), c.Out) << testing::PrintToString(c.Args);
        EXPECT_EQ(err.str(), c.Err) << testing::PrintToString(c.Args);
    }
    for (const char* help : {"--help", "-h"}) {
        std::ostringstream out, err;
        EXPECT_EQ(options.Answer({help}, out, err), 0);
        // rfind at position 0 checks that out starts with the usage, a blank line and the
        // description.
        EXPECT_EQ(out.str().rfind("usage: prog [FILE]\n\nDoes things.\n", 0), 0u) << out.str();
        EXPECT_NE(out.str().find("--version"), std::string::npos);
        EXPECT_EQ(err.str(), "");
    }
    // ProjectVersion must report the build's QV_PROJECT_VERSION.
    EXPECT_EQ(TProgramOptions::ProjectVersion(), QV_PROJECT_VERSION);
}

// Runs a program of the build with no display and no platform chosen; standard output and
// standard error apart.
struct TRun {
    test::TCommandOutcome Out, Err;
};
TRun RunWithoutDisplay(const std::string& program, const std::string& argument) {
    // env -u removes the display and platform variables, so the options must be answered with no
    // display to open.
    const std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                             test::ShellQuoted(std::string(QV_BIN_DIR) + "/" + program) + " " + argument;
    // The program runs twice. '2>/dev/null' keeps only standard output. '2>&1 >/dev/null' first
    // points standard error at the captured pipe and then discards standard output, so the second
    // run captures standard error alone.
    return {test::RunCommandLine(line + " 2>/dev/null"), test::RunCommandLine(line + " 2>&1 >/dev/null")};
}

TEST(ProgramOptions, EveryInstalledProgramAnswersWithoutADisplay) {
    std::vector<std::string> programs = {"quorcomp", "qvres"};
    // quorbuild joins the list only when QV_HAVE_BUILDER is true.
    if (QV_HAVE_BUILDER) programs.push_back("quorbuild");
    for (const std::string& program : programs) {
        const TRun help = RunWithoutDisplay(program, "--help");
        EXPECT_EQ(help.Out.Status, 0) << program;
        EXPECT_EQ(help.Out.Output.rfind("usage: " + program, 0), 0u) << program << ": " << help.Out.Output;
        EXPECT_EQ(help.Err.Output, "") << program;

        const TRun version = RunWithoutDisplay(program, "--version");
        EXPECT_EQ(version.Out.Status, 0) << program;
        EXPECT_EQ(version.Out.Output, std::string(QV_PROJECT_VERSION) + "\n") << program;

        const TRun bad = RunWithoutDisplay(program, "--no-such-option");
        EXPECT_EQ(bad.Out.Status, 2) << program;
        EXPECT_EQ(bad.Out.Output, "") << program;
        // Only the start is compared; the usage text after the program name is each program's own.
        EXPECT_EQ(bad.Err.Output.rfind(program + ": unknown option '--no-such-option'\nusage: " + program, 0), 0u)
            << program << ": " << bad.Err.Output;
    }
}

}  // namespace
}  // namespace qv
