/*
 * Prints a package's title and, for each icon, its name and image count. Run checks the arguments
 * and can point the module resources at the given package. It then calls Probe and turns any
 * exception into a message and KFailed. Probe reads the package information from an RCDATA
 * resource, parses it, and loads each numbered icon group in turn.
 */
#include "tools/qvprobe/TQvprobeCommand.h"

#include "format/TPackageInfo.h"
#include "format/TPackageLayout.h"
#include "icon/TQVIcon.h"
#include "platform/res/ResId.h"
#include "platform/res/ResTypes.h"
#include "platform/text/TAnsiStringList.h"
#include "platform/res/TModuleResources.h"

namespace qv {

int TQvprobeCommand::Run(const std::vector<std::string>& args) {
    // More than one argument, an empty one, or one that starts with '-' is a usage error, so
    // options are never taken for a package path.
    if (args.size() > 1 || (args.size() == 1 && (args[0].empty() || args[0][0] == '-'))) {
        FErr << "usage: qvprobe [PACKAGE]\n";
        return KUsage;
    }
    // This must happen before Probe, because Probe reads through TModuleResources::Self().
    if (args.size() == 1) TModuleResources::SetSelfFile(args[0]);
    try {
        return Probe();
    } catch (const std::exception& e) {
        FErr << "qvprobe: " << e.what() << "\n";
        return KFailed;
    }
}

int TQvprobeCommand::Probe() {
    TAnsiStringList lines;
    lines.LoadFromStream(*TModuleResources::Self().Open(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::kInfo)));
    TPackageInfo info;
    info.Read(lines);
    FOut << "title: " << info.FPackName << "\n";
    // One icon at a time: a damaged count ends at the first missing group.
    for (int i = 0; i < info.FIconCount; ++i) {
        TQVIcon icon;
        // An icon group that cannot be loaded throws here, so the output stops at the first bad
        // icon.
        icon.LoadFromResourceName(TPackageLayout::Icon(i));
        FOut << "icon " << i << ": " << info.FIconNames[i] << " (" << icon.Count() << " images)\n";
    }
    return KOk;
}

}  // namespace qv
