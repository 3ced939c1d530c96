/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal through a pipe: the handler only writes the
 * signal number as one byte, and a notifier on the read end makes readSignal() emit
 * terminationRequested on the object's thread. The constructor saves the previous actions in
 * kSignals' order; the destructor restores them before closing the pipe.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

namespace kt57 {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler can reach nothing but a value like this one: the pipe's write end.
volatile std::sig_atomic_t writeEnd = -1;

void onSignal(int signalNumber)
{
    // write() may change errno under the code the signal interrupted; with the pipe full, the
    // non-blocking write fails and that signal is dropped.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before the handlers are installed, so a signal arriving at once finds the pipe.
    writeEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &m_previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    // When pipe2 failed, no handler was installed.
    if (m_pipe[0] < 0)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    writeEnd = -1;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::readSignal()
{
    unsigned char number = 0;
    // Drains every waiting byte; the non-blocking read fails once the pipe is empty.
    while (::read(m_pipe[0], &number, 1) == 1)
        emit terminationRequested(number);
}

} // namespace kt57
