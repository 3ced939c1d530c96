#pragma once
// The program's serial port object ("the current port"): with port type 0 it is created at
// start-up and kept open; with port type 1 none exists between commands, and every transfer
// makes its own. COM numbers map to devices through the settings file's [Ports] section.

#include "CommPort.h"
#include "PosixSerialDevice.h"
#include "TransferSession.h"

#include <memory>

namespace kt57 {

class ProgramPort {
public:
    explicit ProgramPort(DevicePathOf devicePathOf);

    // Creates the port object and opens COM `comPort`; false when it would not open (the object
    // stays, closed, as the program's port).
    bool create(int comPort);
    // Destroys the port object, closing the port.
    void release();
    CCommPort* port() { return m_port.get(); }

    // What a transfer uses: the program's port, or one made for the command.
    PortSupply supply();

private:
    DevicePathOf m_devicePathOf;
    PosixSerialDevice m_device;
    std::unique_ptr<CCommPort> m_port;
    PosixSerialDevice m_commandDevice;
};

} // namespace kt57
