/*
 * Splits a project path into its folder and its base name, so "dir/My.ipp" gives "dir/" and "My".
 */
#include "format/TProjectFileNames.h"

#include "common/PathEdit.h"

namespace qv {

TProjectFileNames::TProjectFileNames(const std::string& projectPath)
    : Folder(ExtractFilePath(projectPath)), Base(ChangeFileExt(ExtractFileName(projectPath), "")) {}

}  // namespace qv
