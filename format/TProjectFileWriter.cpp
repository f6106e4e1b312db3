/*
 * Writes each key straight into the project file's one INI section.
 */
#include "format/TProjectFileWriter.h"

#include "format/TProjectFileNames.h"

namespace qv {

void TProjectFileWriter::Write(const char* key, const std::string& value) {
    FIni.WriteString(TProjectFileNames::Section(), key, value);
}

}  // namespace qv
