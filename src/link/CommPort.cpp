/*
 * Turns SerialDevice calls into the link layer's results. Reads and writes get time limits scaled
 * to their length, and a hang-up seen once stays recorded until OpenForTransfer clears it. The
 * send operations write and then read back the cable's echo, and the receive operations map device
 * outcomes to LINK_OK, LINK_ERROR or LINK_TIMEOUT.
 */
#include "CommPort.h"

#include <chrono>
#include <utility>

namespace kt57 {

namespace {

using std::chrono::milliseconds;

constexpr std::size_t kMaxWrite = 4096;
constexpr int kReadAttempts = 5;
constexpr milliseconds kInterByte{100};

// 5 ms per byte plus 150 ms: one byte allows 155 ms, and a 16-byte piece allows 230 ms.
milliseconds readTotal(std::size_t count) { return milliseconds(5 * count + 150); }
// 100 ms per byte plus 5 s, so a single byte may take up to 5.1 s.
milliseconds writeTotal(std::size_t count) { return milliseconds(100 * count + 5000); }

} // namespace

CCommPort::CCommPort(SerialDevice& device, DevicePathOf devicePathOf)
    : m_device(device), m_devicePathOf(std::move(devicePathOf))
{
}

CCommPort::~CCommPort()
{
    Close();
}

bool CCommPort::OpenForTransfer(int comPort)
{
    Close();
    m_comPort = comPort;
    m_devicePath = m_devicePathOf(comPort);
    m_hungUp = false;
    m_openError = m_device.open(m_devicePath);
    return m_openError == 0;
}

void CCommPort::Close()
{
    m_device.close();
}

bool CCommPort::isOpen() const
{
    return m_device.isOpen();
}

bool CCommPort::Write(const std::uint8_t* data, std::size_t count)
{
    if (count > kMaxWrite || m_hungUp)
        return false;
    return m_device.write(data, count, writeTotal(count));
}

LinkResult CCommPort::ReadOne(std::uint8_t& byte, std::size_t& count)
{
    count = 0;
    // A change in the driver's error counts since the last check is reported once as LINK_ERROR.
    if (m_hungUp || m_device.takeLineError())
        return LINK_ERROR;
    const DeviceRead read = m_device.read(&byte, 1, readTotal(1), kInterByte);
    if (read.hungUp) {
        m_hungUp = true;
        return LINK_ERROR;
    }
    if (read.failed)
        return LINK_TIMEOUT;
    count = read.count;
    return LINK_OK;
}

LinkResult CCommPort::ReadMany(std::uint8_t* buffer, std::size_t count)
{
    if (m_hungUp || m_device.takeLineError())
        return LINK_ERROR;
    DeviceRead read;
    // Retries, from the buffer's start, only while the device reports a failure. A read that
    // simply runs out of time is not retried, and if it came up short it yields LINK_TIMEOUT.
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        read = m_device.read(buffer, count, readTotal(count), kInterByte);
        if (read.hungUp) {
            m_hungUp = true;
            return LINK_ERROR;
        }
        if (!read.failed)
            break;
    }
    return !read.failed && read.count == count ? LINK_OK : LINK_TIMEOUT;
}

bool CCommPort::WriteEcho(std::uint8_t* buffer, std::size_t count)
{
    // The echo is read back into the same buffer, overwriting the bytes that were sent.
    return Write(buffer, count) && ReadMany(buffer, count) == LINK_OK;
}

void CCommPort::PurgeReceive()
{
    m_device.purgeReceive();
}

void CCommPort::PurgeTransmit()
{
    m_device.purgeTransmit();
}

int CCommPort::SendByte(std::uint8_t byte)
{
    return WriteEcho(&byte, 1) ? 0 : 1;
}

int CCommPort::SendBlock(std::uint8_t* bytes, std::size_t n)
{
    return WriteEcho(bytes, n) ? 0 : 1;
}

LinkResult CCommPort::ReceiveByte(std::uint8_t& byte)
{
    std::size_t count = 0;
    const LinkResult result = ReadOne(byte, count);
    if (result != LINK_OK)
        return result;
    // A read that ended without a byte and without a failure counts as a time-out.
    return count == 1 ? LINK_OK : LINK_TIMEOUT;
}

LinkResult CCommPort::ReceiveBlock(std::uint8_t* buffer, std::size_t n)
{
    return ReadMany(buffer, n);
}

} // namespace kt57
