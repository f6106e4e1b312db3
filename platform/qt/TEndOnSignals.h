#pragma once
// Ends the application normally on the signals that ask a program to end (SIGTERM, SIGHUP as a
// logout sends, SIGINT): every running event loop returns, so windows are destroyed and their
// clean-up runs, as when the user closes them. The signal handler only writes to a pipe; the
// event loop reads it. The handlers in force before are put back when the object goes.
#include <QObject>

#include <csignal>
#include <vector>

class QSocketNotifier;

namespace qv {

class TEndOnSignals : public QObject {
    Q_OBJECT
public:
    explicit TEndOnSignals(QObject* parent = nullptr);
    ~TEndOnSignals() override;

    static const std::vector<int>& Signals();

private:
    void SignalArrived();

    QSocketNotifier* FNotifier = nullptr;
    std::vector<struct sigaction> FPrevious;
};

}  // namespace qv
