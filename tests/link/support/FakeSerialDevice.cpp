/*
 * Plays a serial line from a script. Reads consume queued events (bytes, silence, line errors,
 * read failures, a hang-up) in order, after any bytes in the receive buffer, which writes fill
 * when echo is on. Opens, closes, reads, writes and purges are appended to a log that tests count
 * and inspect. A hang-up keeps the line gone until the next successful open, and a closed device
 * fails reads and writes.
 */
#include "FakeSerialDevice.h"

#include <algorithm>

namespace kt57 {

void FakeSerialDevice::queueBytes(const std::vector<std::uint8_t>& bytes)
{
    for (std::uint8_t byte : bytes)
        m_script.push_back({Event::Byte, byte});
}

void FakeSerialDevice::queueSilence()
{
    m_script.push_back({Event::Silence});
}

void FakeSerialDevice::queueLineError()
{
    m_script.push_back({Event::LineError});
}

void FakeSerialDevice::queueReadFailure()
{
    m_script.push_back({Event::ReadFailure});
}

void FakeSerialDevice::queueHangUp()
{
    m_script.push_back({Event::HangUp});
}

void FakeSerialDevice::putInReceiveBuffer(const std::vector<std::uint8_t>& bytes)
{
    m_receiveBuffer.insert(m_receiveBuffer.end(), bytes.begin(), bytes.end());
}

int FakeSerialDevice::count(Activity::Kind kind) const
{
    return static_cast<int>(std::count_if(m_log.begin(), m_log.end(),
                                          [kind](const Activity& a) { return a.kind == kind; }));
}

// Only successful writes count, so bytes refused on a gone or failing line do not show up.
std::vector<std::uint8_t> FakeSerialDevice::written() const
{
    std::vector<std::uint8_t> bytes;
    for (const Activity& a : m_log)
        if (a.kind == Activity::Write && a.ok)
            bytes.insert(bytes.end(), a.bytes.begin(), a.bytes.end());
    return bytes;
}

FakeSerialDevice::Activity& FakeSerialDevice::record(Activity::Kind kind)
{
    m_log.emplace_back();
    m_log.back().kind = kind;
    return m_log.back();
}

int FakeSerialDevice::open(const std::string& path)
{
    Activity& entry = record(Activity::Open);
    entry.path = path;
    entry.ok = m_openError == 0;
    if (!entry.ok)
        return m_openError;
    // A failed open returns the errno and leaves the open and hang-up state as they were.
    m_open = true;
    m_lineGone = false;
    return 0;
}

void FakeSerialDevice::close()
{
    record(Activity::Close);
    m_open = false;
    m_receiveBuffer.clear();
}

bool FakeSerialDevice::write(const std::uint8_t* data, std::size_t count, std::chrono::milliseconds timeout)
{
    Activity& entry = record(Activity::Write);
    entry.bytes.assign(data, data + count);
    entry.timeout = timeout;
    // The call counter rises on every write, failed ones too, so failing call numbers count from 1
    // across all writes.
    entry.ok = m_open && !m_lineGone && !m_failWrites && !m_failingWriteCalls.count(++m_writeCalls);
    if (entry.ok && m_echo)
        m_receiveBuffer.insert(m_receiveBuffer.end(), data, data + count);
    return entry.ok;
}

DeviceRead FakeSerialDevice::read(std::uint8_t* buffer, std::size_t count, std::chrono::milliseconds total,
                                  std::chrono::milliseconds interByte)
{
    DeviceRead result;
    if (!m_open)
        result.failed = true;
    else if (m_lineGone)
        result.hungUp = true;
    else
        deliver(buffer, count, result);

    // The entry is made after delivery so it holds the bytes actually delivered and the resulting
    // flags.
    Activity& entry = record(Activity::Read);
    entry.bytes.assign(buffer, buffer + result.count);
    entry.timeout = total;
    entry.interByte = interByte;
    entry.requested = count;
    entry.read = result;
    return result;
}

void FakeSerialDevice::deliver(std::uint8_t* buffer, std::size_t count, DeviceRead& result)
{
    for (; result.count < count && !m_receiveBuffer.empty(); m_receiveBuffer.pop_front())
        buffer[result.count++] = m_receiveBuffer.front();
    while (result.count < count && !m_script.empty()) {
        const Event next = m_script.front();
        // A line error stays at the head of the script: the read stops before it and leaves it for
        // takeLineError.
        if (next.kind != Event::LineError)
            m_script.pop_front();
        switch (next.kind) {
        case Event::Byte:
            buffer[result.count++] = next.byte;
            break;
        case Event::Silence:
        case Event::LineError:
            return;
        case Event::ReadFailure:
            result.failed = true;
            return;
        case Event::HangUp:
            m_lineGone = true;
            result.hungUp = true;
            return;
        }
    }
}

bool FakeSerialDevice::takeLineError()
{
    // A line error is reported only after pending received bytes are read, so echoed bytes hide it
    // until they are consumed.
    if (!m_open || !m_receiveBuffer.empty() || m_script.empty() || m_script.front().kind != Event::LineError)
        return false;
    m_script.pop_front();
    return true;
}

void FakeSerialDevice::purgeReceive()
{
    record(Activity::PurgeReceive);
    m_receiveBuffer.clear();
}

// Transmit purges are only logged, as there is no transmit queue to clear.
void FakeSerialDevice::purgeTransmit()
{
    record(Activity::PurgeTransmit);
}

} // namespace kt57
