#pragma once
// Writes the project file's keys (TProjectFile) into its one section, each at once: a failure
// part-way leaves the keys written before it in the file.
#include <string>

#include "platform/text/TIniFile.h"

namespace qv {

class TProjectFileWriter {
public:
    explicit TProjectFileWriter(const std::string& path) : FIni(path) {}

    void Write(const char* key, const std::string& value);

private:
    TIniFile FIni;
};

}  // namespace qv
