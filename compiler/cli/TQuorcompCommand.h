#pragma once
// The quorcomp command: argument handling and reporting around CompilePackage.
#include <iosfwd>
#include <string>

namespace qv {

class TQuorcompCommand {
public:
    // Exit status: the result code of the build, 2 for wrong arguments.
    int Run(int argc, char** argv);
    int Run(int argc, char** argv, std::ostream& out, std::ostream& err);

    // The second status line of a failed build whose library lacks the Windows runtime.
    static const char* const KNoWindowsRuntimeText;

private:
    // Builds the project (then compresses the package) and reports the result.
    int Build(const std::string& project, const std::string& output, bool compress, std::ostream& out,
              std::ostream& err);
    // Whether the library beside the command carries the runtime that outputPath asks for.
    static bool LibraryHasRuntimeFor(const std::string& outputPath);
};

}  // namespace qv
