#pragma once
// Common > System: the System Parameters dialog on the program's SystemSettings. OK (only from
// the OK button itself) stores them and re-rounds what a narrower band limits; Cancel decodes
// the image again.

#include "ui/AppContext.h"

class QWidget;

namespace kt57 {

// True when it closed with OK.
bool runSystemParametersDialog(QWidget* parent, AppContext& app);

} // namespace kt57
