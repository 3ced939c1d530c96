/*
 * Blocks the calling thread for the whole requested duration.
 */
#include "Delay.h"

#include <thread>

namespace kt57 {

void SleepDelay::wait(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace kt57
