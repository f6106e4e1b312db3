#pragma once
// The one conversion between Qt's texts and byte strings. Texts (a project file, a package's
// information, names shown to the user) are in the system code page; paths are file-system
// bytes, the names Qt gives them (QFile::encodeName), never the code page.
#include <QString>

#include <string>

namespace qv {

QString AnsiToQ(const std::string& text);
std::string QToAnsi(const QString& text);
QString PathToQ(const std::string& path);
std::string QToPath(const QString& path);

}  // namespace qv
