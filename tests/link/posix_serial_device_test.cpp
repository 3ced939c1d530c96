/*
 * Runs PosixSerialDevice against the slave side of a real pseudo-terminal, whose master plays the
 * far end of the line. The fixture opens the slave before each test. The tests then check the
 * termios settings left on the line, byte transparency, exclusive claiming, the total and
 * inter-byte read limits, hang-up on peer close, receive purging, and the errno returned by failed
 * opens.
 */
#include "link/PosixSerialDevice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kt57 {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The far end of a pseudo-terminal whose slave the device under test opens. Its settings are
// only ever read here: master and slave share one termios block.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        // Any failure throws from the constructor, so the fixture is never built around a
        // half-prepared master.
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_slavePath = ptsname(m_master);
    }
    ~PseudoTerminal() { closeMaster(); }

    const std::string& slavePath() const { return m_slavePath; }
    int master() const { return m_master; }

    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        // Resetting to -1 lets the destructor run after an explicit closeMaster without closing
        // the descriptor twice.
        m_master = -1;
    }

    void send(const std::vector<std::uint8_t>& bytes) const
    {
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    std::vector<std::uint8_t> receive(std::size_t count) const
    {
        std::vector<std::uint8_t> bytes(count);
        std::size_t got = 0;
        pollfd watched{m_master, POLLIN, 0};
        // Waits up to 5 s for each chunk and stops on a timeout, an error or end of file, so a
        // short result means the bytes never arrived.
        while (got < count && poll(&watched, 1, 5000) > 0) {
            const ssize_t n = ::read(m_master, bytes.data() + got, count - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        return bytes;
    }

private:
    int m_master = -1;
    std::string m_slavePath;
};

class PosixSerialDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(device.open(pty.slavePath()), 0); }

    PseudoTerminal pty;
    PosixSerialDevice device;
};

std::vector<std::uint8_t> allByteValues()
{
    std::vector<std::uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

TEST_F(PosixSerialDeviceTest, SetsRaw9600EightBitsWithoutFlowControl)
{
    termios tio{};
    ASSERT_EQ(tcgetattr(pty.master(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));
    // Only the listed bits are compared. Within them the line must be eight data bits, no parity,
    // one stop bit and no hardware flow control, with modem lines ignored and the receiver
    // enabled.
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS | CLOCAL | CREAD),
              static_cast<tcflag_t>(CS8 | CLOCAL | CREAD));
    // ICRNL would turn 0x0D into 0x0A and ISTRIP would clear the top bit, either of which the
    // all-values test would catch.
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | BRKINT | ISTRIP), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    // With VMIN 1 and VTIME 0 the driver sets no read timer of its own, and a blocking read
    // returns once one byte is there.
    EXPECT_EQ(tio.c_cc[VMIN], 1);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
}

TEST_F(PosixSerialDeviceTest, EveryByteValuePassesUnchangedBothWays)
{
    const std::vector<std::uint8_t> bytes = allByteValues();

    pty.send(bytes);
    std::vector<std::uint8_t> received(256);
    const DeviceRead read = device.read(received.data(), received.size(), 5000ms, 1000ms);
    EXPECT_EQ(read.count, 256u);
    EXPECT_EQ(received, bytes);

    // After 0x13 has come in, a line with XON/XOFF would stop sending here.
    ASSERT_TRUE(device.write(bytes.data(), bytes.size(), 5000ms));
    EXPECT_EQ(pty.receive(256), bytes);
}

TEST_F(PosixSerialDeviceTest, SecondOpenIsBusyUntilTheFirstCloses)
{
    PosixSerialDevice second;
    // The first device holds the line, so a second open gets EBUSY and stays closed; after the
    // first closes, the same path opens.
    EXPECT_EQ(second.open(pty.slavePath()), EBUSY);
    EXPECT_FALSE(second.isOpen());

    device.close();
    EXPECT_EQ(second.open(pty.slavePath()), 0);
}

// Root opens through TIOCEXCL anyway, so ask the flag itself. A pty slave would otherwise keep
// it after the close and refuse an ordinary user's next open of a simulator's line.
TEST_F(PosixSerialDeviceTest, ClaimsTheLineExclusivelyAndReleasesItOnClose)
{
    const int watcher = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(watcher, 0);
    int exclusive = -1;
    EXPECT_EQ(ioctl(watcher, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);

    device.close();
    EXPECT_EQ(ioctl(watcher, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(watcher);
}

TEST_F(PosixSerialDeviceTest, ReadOnASilentLineTimesOut)
{
    std::uint8_t byte = 0;
    const auto start = Clock::now();
    // Nothing is sent, so the read must return no bytes, neither failed nor hung up, after at
    // least 100 ms and well within 5 s.
    const DeviceRead read = device.read(&byte, 1, 150ms, 100ms);
    const auto elapsed = Clock::now() - start;

    EXPECT_EQ(read.count, 0u);
    EXPECT_FALSE(read.failed);
    EXPECT_FALSE(read.hungUp);
    EXPECT_GE(elapsed, 100ms);
    EXPECT_LT(elapsed, 5s);
}

TEST_F(PosixSerialDeviceTest, SilenceAfterTheFirstBytesEndsTheReadLongBeforeItsTotal)
{
    pty.send({1, 2, 3, 4, 5});
    std::vector<std::uint8_t> buffer(16);
    const auto start = Clock::now();
    // Five bytes arrive, then silence: the 100 ms gap, not the 30 s total, must end the read.
    const DeviceRead read = device.read(buffer.data(), buffer.size(), 30s, 100ms);

    EXPECT_EQ(read.count, 5u);
    EXPECT_FALSE(read.hungUp);
    EXPECT_LT(Clock::now() - start, 10s);
}

TEST_F(PosixSerialDeviceTest, PeerClosingEndsAWaitingReadAsAHangUp)
{
    // The master closes 50 ms into the read. The read must end as a hang-up long before its 30 s
    // total, and later reads and writes keep failing.
    std::thread peer([this] {
        std::this_thread::sleep_for(50ms);
        pty.closeMaster();
    });
    std::uint8_t byte = 0;
    const auto start = Clock::now();
    const DeviceRead read = device.read(&byte, 1, 30s, 100ms);
    const auto elapsed = Clock::now() - start;
    peer.join();

    EXPECT_TRUE(read.hungUp);
    EXPECT_LT(elapsed, 10s);
    EXPECT_TRUE(device.read(&byte, 1, 30s, 100ms).hungUp);
    EXPECT_FALSE(device.write(&byte, 1, 1000ms));
}

TEST_F(PosixSerialDeviceTest, PurgeReceiveDropsWhatHasArrived)
{
    pty.send({0xEE, 0xEE, 0xEE});
    // A second descriptor on the slave only watches the receive queue fill.
    const int watcher = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(watcher, 0);
    int pending = 0;
    // Polls up to 500 times about 1 ms apart until the slave queue holds all 3 bytes, so the purge
    // cannot run before they arrive and pass by luck.
    for (int tries = 0; tries < 500 && pending < 3; ++tries) {
        ioctl(watcher, FIONREAD, &pending);
        std::this_thread::sleep_for(1ms);
    }
    ::close(watcher);
    ASSERT_EQ(pending, 3);

    device.purgeReceive();
    std::uint8_t byte = 0;
    EXPECT_EQ(device.read(&byte, 1, 150ms, 100ms).count, 0u);
}

TEST(PosixSerialDeviceOpenTest, ReportsWhyTheDeviceCannotBeOpened)
{
    const struct {
        const char* path;
        int error;
    } cases[] = {
        {"/dev/kt57-no-such-device", ENOENT},
        {"/dev/null", ENOTTY},
    };
    for (const auto& c : cases) {
        PosixSerialDevice device;
        // A missing path gives ENOENT and /dev/null, which is no terminal, gives ENOTTY. Either
        // way the device stays closed and its read and write fail.
        EXPECT_EQ(device.open(c.path), c.error) << c.path;
        EXPECT_FALSE(device.isOpen());
        std::uint8_t byte = 0;
        EXPECT_TRUE(device.read(&byte, 1, 150ms, 100ms).failed);
        EXPECT_FALSE(device.write(&byte, 1, 150ms));
    }
}

} // namespace
} // namespace kt57
