#pragma once
// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C in the terminal, the end of the session) reach the
// program as a Qt signal on the user-interface thread, so it can close down in good order.

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace kt57 {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; only one object may exist at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts the previous handlers back.
    ~TerminationSignals() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previous[3];
};

} // namespace kt57
