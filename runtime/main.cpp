// Quorvex: the program every icon package is.
#include <cstdio>

#include "runtime/TFileTextOut.h"
#include "runtime/TPackageCommandLine.h"
#include "runtime/TPackageConsole.h"
#include "runtime/TQuorvexProgram.h"

int main(int argc, char** argv) {
    // Options are answered before any toolkit starts: they work with no display at all.
    const qv::TPackageCommandLine line = qv::TPackageCommandLine::Parse(argc, argv);
    if (line.WantsConsole()) {
        qv::TFileTextOut out(stdout), err(stderr, stdout);
        const std::string self = argc > 0 ? argv[0] : "package";
        return qv::TPackageConsole::RunOwnPackage(line, self.substr(self.find_last_of('/') + 1), out, err);
    }
    return qv::TQuorvexProgram::Run(argc, argv);
}
