#include "runtime/FileSystemPaths.h"

#include <QByteArray>
#include <QFile>

#include "platform/CodePage.h"
#include "runtime/IconFileNames.h"

namespace qv {

std::string ToFileSystem(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromFileSystem(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PackageTextToFileSystem(const std::string& ansi) {
    return ToFileSystem(QString::fromStdU16String(AnsiToUnicode(ansi)));
}

QString PackFolderName(const std::string& packName) {
    return FromFileSystem(SafeFolderStem(PackageTextToFileSystem(packName)));
}

}  // namespace qv
