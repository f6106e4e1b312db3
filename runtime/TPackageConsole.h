#pragma once
// What a package does for its command-line options, with no window and no toolkit: help,
// the icon list, a read-me, extraction through the copy-to dialog's writer, and the check of
// every resource. Standard output gets the results (UTF-8), standard error what went wrong.
#include <memory>
#include <string>
#include <vector>

#include "format/TPackageInfo.h"
#include "runtime/TPackageCommandLine.h"
#include "runtime/TTextOut.h"

namespace qv {

class TModuleResources;
class TQVIcon;

class TPackageConsole {
public:
    static constexpr int kDone = 0;
    static constexpr int kDamaged = 1;
    static constexpr int kBadOptions = 2;
    static constexpr int kNotWritten = 3;

    // programName is what the help shows the package as.
    TPackageConsole(const TModuleResources& resources, std::string programName, TTextOut& out, TTextOut& err)
        : FResources(resources), FProgramName(std::move(programName)), FOut(out), FErr(err) {}

    // Runs the command (not TCommand::Window) or reports bad options; returns the exit status.
    int Run(const TPackageCommandLine& line);
    // The same for the running package's own resources.
    static int RunOwnPackage(const TPackageCommandLine& line, const std::string& programName, TTextOut& out,
                             TTextOut& err);

    // The help in the language of the package's first language name: Japanese when that is
    // Japanese and the system code page can carry it, English otherwise.
    static std::string HelpText(const std::string& programName, const std::u16string& firstLanguage);

private:
    int Dispatch(const TPackageCommandLine& line);
    int Help();
    int List();
    int Readme(int language);
    int Extract(const TPackageCommandLine& line);
    int Check();

    void ReadInfo();
    std::vector<std::u16string> Languages() const;
    std::u16string ReadmeText(int language) const;
    int IconCount() const;
    std::string IconName(int index) const;  // UTF-8, also the file name
    // The icon, or null after naming its damage on standard error.
    std::unique_ptr<TQVIcon> LoadIcon(int index);
    void ListIcon(int index);
    // The icons --extract names, by number; false after naming one the package does not have.
    bool SelectIcons(const std::vector<std::string>& names, std::vector<int>& selected);
    int WriteIcons(const TPackageCommandLine& line, const std::vector<int>& selected);
    int BadOptions(const std::string& why);

    const TModuleResources& FResources;
    std::string FProgramName;
    TTextOut& FOut;
    TTextOut& FErr;
    TPackageInfo FInfo;
    bool FDamaged = false;
};

}  // namespace qv
