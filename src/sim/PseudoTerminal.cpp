/*
 * Opens a nonblocking pseudo-terminal master and records the slave's path for the program under
 * test. read never waits. write resends what is left after partial writes and polls for room until
 * a deadline passes.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace kt57 {

PseudoTerminal::~PseudoTerminal()
{
    if (m_master >= 0)
        ::close(m_master);
}

bool PseudoTerminal::open(std::string& error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128] = {};
    // grantpt and unlockpt must succeed before the slave can be opened, and ptsname_r gives its
    // path. On failure, a master that did open stays in m_master for the destructor to close.
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::ptsname_r(m_master, name, sizeof name) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    m_slavePath = name;
    return true;
}

PseudoTerminal::ReadResult PseudoTerminal::read(std::span<std::uint8_t> buffer)
{
    const ssize_t n = ::read(m_master, buffer.data(), buffer.size());
    if (n > 0)
        return {static_cast<std::size_t>(n), false};
    // With nothing waiting, the read fails with EAGAIN and no hang-up is reported. EIO or end of
    // file means no program holds the slave open.
    return {0, n == 0 || errno == EIO};
}

void PseudoTerminal::write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout)
{
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_master, bytes.data(), bytes.size());
        if (n > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return;  // EIO: nobody holds the slave open
        // Rounding up means a sub-millisecond remainder still polls for 1 ms instead of giving up
        // early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        // The poll result is not checked: the loop retries the write, and the deadline ends it.
        pollfd room{m_master, POLLOUT, 0};
        ::poll(&room, 1, static_cast<int>(left.count()));
    }
}

} // namespace kt57
