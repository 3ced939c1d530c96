#include "LinePacer.h"

#include <algorithm>
#include <sys/prctl.h>
#include <thread>

namespace kt57 {

namespace {

constexpr std::chrono::milliseconds kWriteTimeout{1000};
constexpr unsigned long kFineTimerSlackNs = 1;
// A timer wakes the thread tens of microseconds late on a busy machine; the last stretch before
// a byte is due is waited out awake, so a paced byte leaves on time rather than late.
constexpr std::chrono::microseconds kAwakeStretch{200};

void waitUntil(std::chrono::steady_clock::time_point due)
{
    if (due - std::chrono::steady_clock::now() > kAwakeStretch)
        std::this_thread::sleep_until(due - kAwakeStretch);
    while (std::chrono::steady_clock::now() < due) {
    }
}

} // namespace

LinePacer::LinePacer(int baud)
{
    if (baud <= 0)
        return;
    m_byteTime = std::chrono::nanoseconds(10'000'000'000LL / baud);
    ::prctl(PR_SET_TIMERSLACK, kFineTimerSlackNs, 0, 0, 0);
}

void LinePacer::send(PseudoTerminal& line, std::span<const std::uint8_t> bytes)
{
    if (m_byteTime.count() == 0) {
        line.write(bytes, kWriteTimeout);
        return;
    }
    auto due = std::max(std::chrono::steady_clock::now(), m_lineFreeAt);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        due += m_byteTime;
        waitUntil(due);
        line.write(bytes.subspan(i, 1), kWriteTimeout);
    }
    m_lineFreeAt = due;
}

} // namespace kt57
