#pragma once
// The serial port object every transfer and live alignment command goes through. The cable
// returns every byte sent on the receive line; the send operations consume that echo.

#include "SerialDevice.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kt57 {

enum LinkResult { LINK_OK = 0, LINK_ERROR = 1, LINK_TIMEOUT = 2 };

// Maps a COM number (1..16) to a device path.
using DevicePathOf = std::function<std::string(int comPort)>;

class CCommPort {
public:
    CCommPort(SerialDevice& device, DevicePathOf devicePathOf);
    ~CCommPort();  // closes the port
    CCommPort(const CCommPort&) = delete;
    CCommPort& operator=(const CCommPort&) = delete;

    // Closes the port if open, then opens COM `comPort` afresh at 9600 8N1.
    bool OpenForTransfer(int comPort);
    void Close();
    bool isOpen() const;
    int comPort() const { return m_comPort; }
    std::string devicePath() const { return m_devicePath; }
    int lastOpenError() const { return m_openError; }  // errno of the last failed open, else 0
    bool hungUp() const { return m_hungUp; }           // the line is gone until the next open

    bool Write(const std::uint8_t* data, std::size_t count);
    LinkResult ReadOne(std::uint8_t& byte, std::size_t& count);
    LinkResult ReadMany(std::uint8_t* buffer, std::size_t count);
    bool WriteEcho(std::uint8_t* buffer, std::size_t count);
    void PurgeReceive();
    void PurgeTransmit();

    int SendByte(std::uint8_t byte);                     // 0 sent, 1 failed
    int SendBlock(std::uint8_t* bytes, std::size_t n);   // 0 sent, 1 failed
    LinkResult ReceiveByte(std::uint8_t& byte);
    LinkResult ReceiveBlock(std::uint8_t* buffer, std::size_t n);

private:
    SerialDevice& m_device;
    DevicePathOf m_devicePathOf;
    int m_comPort = 0;
    std::string m_devicePath;
    int m_openError = 0;
    bool m_hungUp = false;
};

} // namespace kt57
