#pragma once
// Work a window does not need in order to appear waits until it has been painted, so that the
// program's window shows as early as it can.

#include <functional>

class QWidget;

namespace kt57 {

// Runs `work` once, from the event loop, just after `widget` has been painted for the first time.
void afterFirstPaint(QWidget* widget, std::function<void()> work);

} // namespace kt57
