#pragma once
// Alignment > Align (maintenance mode): reads the radio behind the progress dialog, puts it into
// alignment mode and opens the Alignment dialog; the radio leaves alignment mode whichever way
// the command ends. The image takes what was read and what the dialog stored, as one undo step.

#include "ui/AppContext.h"

#include <functional>

class QWidget;

namespace kt57 {

// `refreshView` redraws the main view: after the read, whatever came of it, and after the dialog.
void runAlignCommand(QWidget* parent, AppContext& app, const std::function<void()>& refreshView);

} // namespace kt57
