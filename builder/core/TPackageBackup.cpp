#include "builder/core/TPackageBackup.h"

#include <exception>
#include <utility>

#include "format/TPackageLayout.h"
#include "platform/os/FileIO.h"
#include "platform/res/ResTypes.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TPeImage.h"

namespace qv {

TPackageBackup::TPackageBackup(std::string package) : FPackage(std::move(package)) {
    try {
        FBytes = ReadWholeFile(FPackage);
        FMode = FileMode(FPackage);
    } catch (const std::exception&) {
        FMode = -1;
    }
}

bool TPackageBackup::Restore() const {
    if (!Held()) return false;
    try {
        // A tool that replaced the file may have left a link or a read-only file in its place.
        DeleteFileIfExists(FPackage);
        WriteWholeFile(FPackage, FBytes);
        return SetFileMode(FPackage, FMode);
    } catch (const std::exception&) {
        return false;
    }
}

bool TPackageBackup::ReadsAsPackage(const std::string& path) {
    try {
        const Bytes file = ReadWholeFile(path);
        const TModuleResources resources = TModuleResources::FromImage(file.data(), file.size());
        if (!TPeImage::HasPeSignature(file.data(), file.size())) {
            return resources.FindView(ResId::Number(RT_RCDATA), ResId::Name(TPackageLayout::kInfo)) != nullptr;
        }
        // A compressor packs a Windows program's data resources, which the program unpacks only
        // as it starts; what stays readable is a sound resource directory with the package icon.
        return resources.Problems().empty() &&
               resources.FindView(ResId::Number(RT_GROUP_ICON), ResId::Name(TPackageLayout::kMainIcon)) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace qv
