#include "PosixSerialDevice.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kt57 {

namespace {

using Clock = std::chrono::steady_clock;

// Raw 9600 8N1, no flow control of either kind, reads return as soon as one byte is there.
void makeLineSettings(termios& tio)
{
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | BRKINT | INPCK);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
}

// Drivers may quietly drop settings they cannot do; compare what matters with what was asked.
bool sameLineSettings(const termios& wanted, const termios& actual)
{
    constexpr tcflag_t lineBits = CSIZE | PARENB | CSTOPB | CRTSCTS | CLOCAL | CREAD;
    return cfgetispeed(&wanted) == cfgetispeed(&actual) && cfgetospeed(&wanted) == cfgetospeed(&actual)
        && (wanted.c_cflag & lineBits) == (actual.c_cflag & lineBits)
        && wanted.c_iflag == actual.c_iflag && wanted.c_oflag == actual.c_oflag
        && wanted.c_lflag == actual.c_lflag && wanted.c_cc[VMIN] == actual.c_cc[VMIN]
        && wanted.c_cc[VTIME] == actual.c_cc[VTIME];
}

int applyLineSettings(int fd)
{
    termios wanted{};
    if (tcgetattr(fd, &wanted) != 0)
        return errno;
    makeLineSettings(wanted);
    if (tcsetattr(fd, TCSANOW, &wanted) != 0)
        return errno;
    termios actual{};
    if (tcgetattr(fd, &actual) != 0)
        return errno;
    return sameLineSettings(wanted, actual) ? 0 : EINVAL;
}

// Only this program may use the port. Root passes TIOCEXCL regardless; the lock holds for it too.
int lockPort(int fd)
{
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return 0;
    return errno == EWOULDBLOCK ? EBUSY : errno;
}

// USB adapters otherwise hold received bytes back for up to 16 ms, and every byte sent waits
// for its echo. Drivers without the setting refuse it, which costs only speed.
void requestLowLatency(int fd)
{
    serial_struct serial{};
    if (ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return;
    serial.flags |= ASYNC_LOW_LATENCY;
    ioctl(fd, TIOCSSERIAL, &serial);
}

int configurePort(int fd)
{
    if (ioctl(fd, TIOCEXCL) != 0)
        return errno;
    if (const int error = applyLineSettings(fd))
        return error;
    // A pseudo-terminal has no modem lines and refuses DTR and RTS; that is fine.
    const int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(fd, TIOCMBIS, &lines) != 0 && errno != ENOTTY && errno != EINVAL)
        return errno;
    requestLowLatency(fd);
    return 0;
}

// Waits until `events` are possible on `fd` or `deadline` passes. Returns the events seen,
// 0 at the deadline, -1 if poll itself failed.
int waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec timeout{static_cast<time_t>(seconds.count()),
                               static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
        pollfd watched{fd, events, 0};
        const int ready = ppoll(&watched, 1, &timeout, nullptr);
        if (ready >= 0)
            return ready == 0 ? 0 : watched.revents;
        if (errno != EINTR)
            return -1;
    }
}

} // namespace

PosixSerialDevice::~PosixSerialDevice()
{
    close();
}

int PosixSerialDevice::open(const std::string& path)
{
    close();
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    if (const int error = isatty(fd) ? lockPort(fd) : ENOTTY) {
        ::close(fd);
        return error;
    }
    // The port is ours from here on, so a failure is undone by the usual closing steps.
    m_fd = fd;
    if (const int error = configurePort(fd)) {
        close();
        return error;
    }
    m_errorCounts = readErrorCounts(fd);
    return 0;
}

void PosixSerialDevice::close()
{
    if (m_fd < 0)
        return;
    const int dtr = TIOCM_DTR;
    ioctl(m_fd, TIOCMBIC, &dtr);
    // Flushed first: close() would otherwise wait for unsent output to drain.
    tcflush(m_fd, TCIOFLUSH);
    // A pty slave keeps the exclusive flag while its master lives; let the next open in.
    ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
    m_errorCounts.reset();
}

bool PosixSerialDevice::write(const std::uint8_t* data, std::size_t count, std::chrono::milliseconds timeout)
{
    if (m_fd < 0)
        return false;
    const auto deadline = Clock::now() + timeout;
    std::size_t written = 0;
    while (written < count) {
        const ssize_t n = ::write(m_fd, data + written, count - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        const int events = waitFor(m_fd, POLLOUT, deadline);
        if (events <= 0 || (events & (POLLHUP | POLLERR | POLLNVAL)))
            return false;
    }
    return true;
}

DeviceRead PosixSerialDevice::read(std::uint8_t* buffer, std::size_t count, std::chrono::milliseconds total,
                                   std::chrono::milliseconds interByte)
{
    DeviceRead result;
    if (m_fd < 0) {
        result.failed = true;
        return result;
    }
    const auto totalDeadline = Clock::now() + total;
    auto deadline = totalDeadline;
    while (result.count < count) {
        const ssize_t n = ::read(m_fd, buffer + result.count, count - result.count);
        if (n > 0) {
            result.count += static_cast<std::size_t>(n);
            deadline = std::min(totalDeadline, Clock::now() + interByte);
            continue;
        }
        // With VMIN=1 a tty only reads 0 bytes once the other end has gone.
        if (n == 0 || errno == EIO) {
            result.hungUp = true;
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            result.failed = true;
            break;
        }
        const int events = waitFor(m_fd, POLLIN, deadline);
        if (events == 0)
            break;
        if (events < 0 || (events & POLLNVAL)) {
            result.failed = true;
            break;
        }
        if (!(events & POLLIN) && (events & (POLLHUP | POLLERR))) {
            result.hungUp = true;
            break;
        }
    }
    return result;
}

std::optional<PosixSerialDevice::ErrorCounts> PosixSerialDevice::readErrorCounts(int fd)
{
    serial_icounter_struct counters{};
    if (ioctl(fd, TIOCGICOUNT, &counters) != 0)
        return std::nullopt;
    return ErrorCounts{counters.frame, counters.overrun, counters.parity, counters.brk, counters.buf_overrun};
}

bool PosixSerialDevice::takeLineError()
{
    if (m_fd < 0 || !m_errorCounts)
        return false;
    const std::optional<ErrorCounts> now = readErrorCounts(m_fd);
    if (!now)
        return false;
    const bool changed = *now != *m_errorCounts;
    m_errorCounts = now;
    return changed;
}

void PosixSerialDevice::purgeReceive()
{
    if (m_fd >= 0)
        tcflush(m_fd, TCIFLUSH);
}

void PosixSerialDevice::purgeTransmit()
{
    if (m_fd >= 0)
        tcflush(m_fd, TCOFLUSH);
}

} // namespace kt57
