#include "platform/qt/TQvApplication.h"

#include <QCoreApplication>

#include "platform/os/SystemInfo.h"
#include "platform/qt/TSystemSeams.h"

namespace qv {

TQvApplication::TQvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQvApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
    }
    return true;
}

std::string TQvApplication::ProgramDir() {
    static const std::string dir = GetProgramDir();
    return dir;
}

QString TQvApplication::TranslatedWhat(const char* what) {
    const QString text = QString::fromUtf8(what);
    const QString whole = QCoreApplication::translate("EQVError", what);
    if (whole != text) return whole;
    // A text with a detail in brackets at its end ("... (5)"): the fixed part translated, the
    // detail kept as it is.
    const qsizetype bracket = text.lastIndexOf(QStringLiteral(" ("));
    if (bracket <= 0 || !text.endsWith(QLatin1Char(')'))) return text;
    const QByteArray fixed = text.left(bracket).toUtf8();
    return QCoreApplication::translate("EQVError", fixed.constData()) + text.mid(bracket);
}

QString TQvApplication::ExceptionMessage(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return TranslatedWhat(e.what());
    } catch (...) {
    }
    return QStringLiteral("An unexpected error occurred.");
}

void TQvApplication::ShowException(const std::exception_ptr& error) {
    const QString message = ExceptionMessage(error);
    try {
        Seams().ShowErrorBox(message);
    } catch (...) {
        // The error box itself failed; there is nothing left to tell the user with.
    }
}

}  // namespace qv
