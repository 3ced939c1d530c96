#pragma once
// File > Configure: the COM port and the interface box, taking effect at once when the dialog
// closes with OK (the port object is re-created or released).

#include "ui/AppContext.h"

class QWidget;

namespace kt57 {

// True when it closed with OK.
bool runConfigurationDialog(QWidget* parent, AppContext& app);

} // namespace kt57
