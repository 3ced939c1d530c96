/*
 * Formats the clock pane: hour 9 and minute 5 give " 9:05".
 */
#include "StatusClock.h"

#include <cstdio>

namespace kt57 {

std::string clockPaneText(int hour, int minute)
{
    char text[16];
    std::snprintf(text, sizeof text, " %i:%02i", hour, minute);
    return text;
}

} // namespace kt57
