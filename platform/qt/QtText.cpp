/*
 * Texts pass through the code-page converters via UTF-16, which QString holds directly; paths go
 * through QFile's file-name encoding instead.
 */
#include "platform/qt/QtText.h"

#include <QByteArray>
#include <QFile>

#include "platform/text/CodePage.h"

namespace qv {

QString AnsiToQ(const std::string& text) { return QString::fromStdU16String(AnsiToUnicode(text)); }

std::string QToAnsi(const QString& text) { return UnicodeToAnsi(text.toStdU16String()); }

QString PathToQ(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string QToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace qv
