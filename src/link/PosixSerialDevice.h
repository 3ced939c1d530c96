#pragma once
// A tty device driven through termios, with time-outs kept by poll() against steady_clock.

#include "SerialDevice.h"

#include <optional>

namespace kt57 {

class PosixSerialDevice final : public SerialDevice {
public:
    PosixSerialDevice() = default;
    ~PosixSerialDevice() override;
    PosixSerialDevice(const PosixSerialDevice&) = delete;
    PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

    int open(const std::string& path) override;
    void close() override;
    bool isOpen() const override { return m_fd >= 0; }

    bool write(const std::uint8_t* data, std::size_t count, std::chrono::milliseconds timeout) override;
    DeviceRead read(std::uint8_t* buffer, std::size_t count, std::chrono::milliseconds total,
                    std::chrono::milliseconds interByte) override;
    bool takeLineError() override;
    void purgeReceive() override;
    void purgeTransmit() override;

private:
    // The driver's running totals of receive errors; they only ever grow.
    struct ErrorCounts {
        int frame = 0;
        int overrun = 0;
        int parity = 0;
        int brk = 0;
        int bufOverrun = 0;
        bool operator==(const ErrorCounts&) const = default;
    };
    static std::optional<ErrorCounts> readErrorCounts(int fd);

    int m_fd = -1;
    std::optional<ErrorCounts> m_errorCounts;  // empty where the driver keeps no counts (a pty)
};

} // namespace kt57
