// The options a package takes: which runs the console and which the window, and what makes them
// bad.
#include <gtest/gtest.h>

#include "runtime/TPackageCommandLine.h"

namespace qv::test {
namespace {

using TCommand = TPackageCommandLine::TCommand;

// Arguments the parser does not own, such as "-platform offscreen", leave the Window command, so
// toolkit options pass through. Every other command wants the console. --agree and --overwrite may
// come before, between or after the extract arguments. Words after the folder become Names, kept
// in order.
TEST(PackageCommandLine, OptionsAreParsedAndArgumentsOfOthersLeaveTheWindow) {
    struct {
        std::vector<std::string> args;
        TCommand command;
        int language;
        std::string folder;
        std::vector<std::string> names;
        bool overwrite, agree;
    } cases[] = {
        {{}, TCommand::Window, 0, "", {}, false, false},
        {{"-platform", "offscreen"}, TCommand::Window, 0, "", {}, false, false},
        {{"--help"}, TCommand::Help, 0, "", {}, false, false},
        {{"--list"}, TCommand::List, 0, "", {}, false, false},
        {{"--readme"}, TCommand::Readme, 0, "", {}, false, false},
        {{"--readme", "12"}, TCommand::Readme, 12, "", {}, false, false},
        {{"--check"}, TCommand::Check, 0, "", {}, false, false},
        {{"--extract", "out"}, TCommand::Extract, 0, "out", {}, false, false},
        {{"--extract", "out", "a.ico", "b c.ico"}, TCommand::Extract, 0, "out", {"a.ico", "b c.ico"}, false, false},
        {{"--agree", "--extract", "d", "--overwrite", "x"}, TCommand::Extract, 0, "d", {"x"}, true, true},
    };
    for (const auto& c : cases) {
        const TPackageCommandLine line = TPackageCommandLine::Parse(c.args);
        // Labels each failure with the case's first argument, or "(none)" for an empty list.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
        EXPECT_FALSE(line.Bad()) << line.Error;
        EXPECT_EQ(line.Command, c.command);
        EXPECT_EQ(line.WantsConsole(), c.command != TCommand::Window);
        EXPECT_EQ(line.ReadmeLanguage, c.language);
        EXPECT_EQ(line.Folder, c.folder);
        EXPECT_EQ(line.Names, c.names);
        EXPECT_EQ(line.Overwrite, c.overwrite);
        EXPECT_EQ(line.Agree, c.agree);
    }
}

// Rejected cases are: an unknown option, two commands, a stray argument, a language that is not a
// non-negative integer in range, or a second language. Also rejected are --extract without a
// non-empty folder, --overwrite or --agree without --extract, and a repeated flag. A bad line
// still wants the console, so the error is printed instead of a window opening.
TEST(PackageCommandLine, BadOptionsAreToldAndNeverOpenTheWindow) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--list", "--check"},
        {"--list", "extra"},
        {"--readme", "one"},
        {"--readme", "-1"},
        {"--readme", "99999999999"},
        {"--readme", "1", "2"},
        {"--extract"},
        {"--extract", ""},
        {"--overwrite"},
        {"--list", "--agree"},
        {"--extract", "d", "--agree", "--agree"},
        {"--help", "--help"},
    };
    for (const auto& args : cases) {
        const TPackageCommandLine line = TPackageCommandLine::Parse(args);
        EXPECT_TRUE(line.Bad()) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_TRUE(line.WantsConsole());
    }
}

}  // namespace
}  // namespace qv::test
