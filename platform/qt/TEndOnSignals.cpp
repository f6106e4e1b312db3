#include "platform/qt/TEndOnSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>

namespace qv {
namespace {

int gPipe[2] = {-1, -1};

extern "C" void WriteSignalToPipe(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds an unread signal: losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

const std::vector<int>& TEndOnSignals::Signals() {
    static const std::vector<int> ending = {SIGTERM, SIGHUP, SIGINT};
    return ending;
}

TEndOnSignals::TEndOnSignals(QObject* parent) : QObject(parent) {
    if (gPipe[0] >= 0 || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // one at a time
    FNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TEndOnSignals::SignalArrived);
    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : Signals()) {
        FPrevious.emplace_back();
        ::sigaction(signal, &action, &FPrevious.back());
    }
}

TEndOnSignals::~TEndOnSignals() {
    if (!FNotifier) return;
    for (size_t i = 0; i < FPrevious.size(); ++i) ::sigaction(Signals()[i], &FPrevious[i], nullptr);
    delete FNotifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void TEndOnSignals::SignalArrived() {
    char bytes[16];
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
    // Every loop, the modal ones of dialogs and drags included, returns; the program then ends as
    // when its window is closed.
    QCoreApplication::exit(0);
}

}  // namespace qv
