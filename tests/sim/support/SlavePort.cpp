/*
 * Opens a pseudo-terminal device with plain POSIX calls, sets it raw at 9600 baud, and does all
 * its I/O without blocking, waiting with poll instead. If the open or any attribute call fails,
 * the descriptor is set to -1, which isOpen reports. sendWithEcho is built on send and receive,
 * sending one byte at a time, and receiveUntilQuiet is built on receive.
 */
#include "SlavePort.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace kt57::test {

SlavePort::SlavePort(const std::string& path)
{
    // O_NONBLOCK keeps reads and writes from ever blocking, and O_NOCTTY keeps the terminal from
    // becoming the test's controlling terminal.
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios settings{};
    if (m_fd < 0 || ::tcgetattr(m_fd, &settings) != 0) {
        close();
        return;
    }
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B9600);
    // VMIN = 1 and VTIME = 0 set the terminal's raw-read rules.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(m_fd, TCSANOW, &settings) != 0)
        close();
}

SlavePort::~SlavePort()
{
    close();
}

void SlavePort::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void SlavePort::send(const Bytes& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        pollfd room{m_fd, POLLOUT, 0};
        // write made no progress, for example because the buffer is full, so it waits up to
        // kAnswerLimit for room. On a timeout or error the rest of the bytes are dropped without
        // any report.
        if (::poll(&room, 1, static_cast<int>(kAnswerLimit.count())) <= 0)
            return;
    }
}

Bytes SlavePort::receive(std::size_t count, std::chrono::milliseconds limit)
{
    Bytes bytes;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (bytes.size() < count) {
        // Rounded up, so a remainder of less than a millisecond still polls for 1 ms instead of
        // ending early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd data{m_fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&data, 1, static_cast<int>(left.count())) <= 0)
            break;
        std::uint8_t buffer[512];
        const ssize_t n = ::read(m_fd, buffer, std::min(sizeof buffer, count - bytes.size()));
        // POLLHUP with no data means the other end has closed, so the loop stops instead of
        // spinning. An empty non-blocking read without a hangup just polls again.
        if (n <= 0 && (data.revents & POLLHUP))
            break;
        if (n > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

Bytes SlavePort::receiveUntilQuiet(std::chrono::milliseconds quiet)
{
    Bytes bytes;
    for (;;) {
        // Each call collects for one whole quiet window, since 4096 bytes are rarely reached; the
        // loop ends at the first window in which nothing arrives.
        const Bytes more = receive(4096, quiet);
        if (more.empty())
            return bytes;
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
}

Bytes SlavePort::sendWithEcho(const Bytes& bytes)
{
    Bytes echoes;
    for (std::uint8_t byte : bytes) {
        send({byte});
        // A missing echo yields nothing for that byte after kAnswerLimit, so the result is then
        // shorter than the input.
        const Bytes echo = receive(1);
        echoes.insert(echoes.end(), echo.begin(), echo.end());
    }
    return echoes;
}

} // namespace kt57::test
