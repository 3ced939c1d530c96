/*
 * Turns a COM-list selection into a port index and applies it to the program's globals and port:
 * index 2 becomes g_nComPort 3.
 */
#include "app/PortChoice.h"

#include "model/ProgramState.h"

namespace kt57 {

int portIndexOfSelection(int selection)
{
    return selection >= 0 && selection < kComPortCount ? selection : 0;
}

bool applyPortChoice(int portIndex, int portType, ProgramPort& port)
{
    g_nComPort = portIndex + 1;
    const bool typeChanged = portType != g_nPortType;
    g_nPortType = portType;
    if (portType == 0)
        return port.create(g_nComPort);  // also takes a changed number into effect
    if (typeChanged)
        port.release();
    return true;
}

} // namespace kt57
