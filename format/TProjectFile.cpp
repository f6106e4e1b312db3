/*
 * Parses a whole project file into an INI document and answers key lookups from the file's one
 * section. ReadOrEmpty turns a failure to open the file into a project with no keys.
 */
#include "format/TProjectFile.h"

#include "format/TProjectFileNames.h"
#include "platform/Errors.h"
#include "platform/os/FileIO.h"

namespace qv {

TProjectFile TProjectFile::Read(const std::string& path) {
    TProjectFile file;
    file.FDocument.Parse(ReadWholeFile(path));
    return file;
}

TProjectFile TProjectFile::ReadOrEmpty(const std::string& path) {
    try {
        return Read(path);
    } catch (const EFOpenError&) {
        return TProjectFile();
    }
}

std::string TProjectFile::Value(const char* key) const {
    std::string value;
    FDocument.ReadValue(TProjectFileNames::Section(), key, value);
    return value;
}

}  // namespace qv
