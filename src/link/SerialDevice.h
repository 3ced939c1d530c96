#pragma once
// The operating system's side of a serial port: what CCommPort needs of a tty device.
// PosixSerialDevice is the real one; tests put scripted fakes in its place.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kt57 {

struct DeviceRead {
    std::size_t count = 0;  // bytes delivered into the buffer
    bool failed = false;    // the read call itself failed
    bool hungUp = false;    // the other end is gone (cable pulled, peer closed); it will not come back
};

class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    // Opens the device raw at 9600 8N1, no flow control, DTR and RTS on, for this program alone.
    // Returns 0 or the errno that says why it failed.
    virtual int open(const std::string& path) = 0;
    virtual void close() = 0;  // drops DTR, purges both directions, closes; safe when closed
    virtual bool isOpen() const = 0;

    // Writes all bytes within `timeout`; false if the driver refused or wrote fewer.
    virtual bool write(const std::uint8_t* data, std::size_t count, std::chrono::milliseconds timeout) = 0;
    // Reads up to `count` bytes: gives up `total` after the start, or `interByte` after the
    // last byte received, whichever comes first.
    virtual DeviceRead read(std::uint8_t* buffer, std::size_t count, std::chrono::milliseconds total,
                            std::chrono::milliseconds interByte) = 0;
    // Reports a line error (framing, overrun, parity, break) seen since the last call, and clears it.
    virtual bool takeLineError() = 0;
    virtual void purgeReceive() = 0;
    virtual void purgeTransmit() = 0;
};

} // namespace kt57
