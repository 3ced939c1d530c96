/*
 * Owns the program's kept port, rebuilt on each create(), and hands transfers a factory for ports
 * made per command.
 */
#include "ProgramPort.h"

#include <utility>

namespace kt57 {

ProgramPort::ProgramPort(DevicePathOf devicePathOf)
    : m_devicePathOf(std::move(devicePathOf))
{
}

bool ProgramPort::create(int comPort)
{
    release();
    m_port = std::make_unique<CCommPort>(m_device, m_devicePathOf);
    return m_port->OpenForTransfer(comPort);
}

void ProgramPort::release()
{
    m_port.reset();
}

PortSupply ProgramPort::supply()
{
    // Ports made here share m_commandDevice and capture this, so none may outlive this
    // ProgramPort.
    return {m_port.get(), [this] { return std::make_unique<CCommPort>(m_commandDevice, m_devicePathOf); }};
}

} // namespace kt57
