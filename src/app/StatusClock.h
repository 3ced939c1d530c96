#pragma once
// The status bar's clock pane text.

#include <string>

namespace kt57 {

// " %i:%02i": a blank, the hour without a leading zero, a colon, the minute in two digits.
std::string clockPaneText(int hour, int minute);

} // namespace kt57
