#pragma once
// The options every package takes on its command line. A package started without them (or with
// arguments that are not ours, such as a window system's own) opens its window as always.
#include <string>
#include <vector>

namespace qv {

struct TPackageCommandLine {
    enum class TCommand { Window, Help, List, Readme, Extract, Check };

    TCommand Command = TCommand::Window;
    int ReadmeLanguage = 0;
    std::string Folder;              // --extract DIR, as given
    std::vector<std::string> Names;  // --extract's icon names (UTF-8); empty for all
    bool Overwrite = false;
    bool Agree = false;
    std::string Error;  // not empty: the options are bad, and this says why

    // args without the program name.
    static TPackageCommandLine Parse(const std::vector<std::string>& args);
    // argv as the system hands it over.
    static TPackageCommandLine Parse(int argc, char** argv);

    bool Bad() const { return !Error.empty(); }
    // Whether the console answers (an option, or bad options) rather than the window.
    bool WantsConsole() const { return Bad() || Command != TCommand::Window; }
};

}  // namespace qv
