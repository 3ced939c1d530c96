#pragma once
// Which commands are enabled: each masked command belongs to a group with one 32-bit mask for
// normal mode and one for maintenance mode; bit (id - group's first id) enables the command.

#include "ui/CommandIds.h"

namespace kt57 {

// False only for a masked command whose bit is clear in the mask set of the mode; commands
// outside every group are always enabled. The toolbar's transfer buttons follow their menu items.
bool isCommandEnabled(int commandId, bool maintenanceMode);

} // namespace kt57
