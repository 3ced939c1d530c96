#pragma once
// What OK in the configuration dialog does: the chosen COM number and port type become the
// program's, and the program's port follows them at once.

#include "link/ProgramPort.h"

namespace kt57 {

inline constexpr int kComPortCount = 16;

// The port index (COM number minus one) a selection in the COM list stands for: 0 when nothing
// is selected or the selection lies outside the list.
int portIndexOfSelection(int selection);

// Sets g_nComPort and g_nPortType. With port type 0 the port is (re-)created and opened on the
// new number; switching to port type 1 releases it. False when the port would not open.
bool applyPortChoice(int portIndex, int portType, ProgramPort& port);

} // namespace kt57
