#pragma once
// A scripted serial device for tests. Reads take what the line delivers in the order the test
// queued it; nothing ever waits. Every call is logged, and written bytes can come back as the
// cable's echo.

#include "link/SerialDevice.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace kt57 {

class FakeSerialDevice final : public SerialDevice {
public:
    // What the line delivers, in order, after whatever is already in the receive buffer.
    void queueBytes(const std::vector<std::uint8_t>& bytes);
    void queueSilence();      // the read that gets here stops with what it has (a time-out)
    void queueLineError();    // reads stop before it; the next takeLineError() reports it
    void queueReadFailure();  // the read call that gets here fails
    void queueHangUp();       // the line is gone from here on, until the next open()
    std::size_t queuedEvents() const { return m_script.size(); }  // not reached yet

    // Bytes that have already arrived: read first, dropped by purgeReceive() and close().
    void putInReceiveBuffer(const std::vector<std::uint8_t>& bytes);

    void setEcho(bool on) { m_echo = on; }        // written bytes arrive in the receive buffer
    void failWrites(bool on) { m_failWrites = on; }
    void failWriteCall(int number) { m_failingWriteCalls.insert(number); }  // counted from 1
    void failOpen(int err) { m_openError = err; }  // open() returns err until set back to 0

    // One call the port made, in order.
    struct Activity {
        enum Kind { Open, Close, Write, Read, PurgeReceive, PurgeTransmit };
        Kind kind = Open;
        std::vector<std::uint8_t> bytes;        // written, or delivered by the read
        std::chrono::milliseconds timeout{};    // the write's time-out, or the read's total
        std::chrono::milliseconds interByte{};  // the read's inter-byte time-out
        std::size_t requested = 0;              // bytes the read asked for
        DeviceRead read;                        // what the read returned
        bool ok = true;                         // the open or write succeeded
        std::string path;                       // what open() was given
    };
    const std::vector<Activity>& log() const { return m_log; }
    int count(Activity::Kind kind) const;
    std::vector<std::uint8_t> written() const;  // every byte sent, across all writes
    void clearLog() { m_log.clear(); }

    int open(const std::string& path) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool write(const std::uint8_t* data, std::size_t count, std::chrono::milliseconds timeout) override;
    DeviceRead read(std::uint8_t* buffer, std::size_t count, std::chrono::milliseconds total,
                    std::chrono::milliseconds interByte) override;
    bool takeLineError() override;
    void purgeReceive() override;
    void purgeTransmit() override;

private:
    struct Event {
        enum Kind { Byte, Silence, LineError, ReadFailure, HangUp };
        Kind kind;
        std::uint8_t byte = 0;
    };
    Activity& record(Activity::Kind kind);
    void deliver(std::uint8_t* buffer, std::size_t count, DeviceRead& result);

    std::deque<Event> m_script;
    std::deque<std::uint8_t> m_receiveBuffer;
    std::vector<Activity> m_log;
    std::set<int> m_failingWriteCalls;
    int m_writeCalls = 0;
    int m_openError = 0;
    bool m_open = false;
    bool m_lineGone = false;
    bool m_echo = false;
    bool m_failWrites = false;
};

} // namespace kt57
