#pragma once
// Sends the radio's bytes at the speed of a real line. At `baud` a byte (start bit, 8 data bits,
// stop bit) takes 10 bit times; byte i of a burst leaves at burst start + (i + 1) byte times, on
// an absolute schedule, so the simulator's own wake-up latency never adds up. Without a baud
// rate the bytes go out at once.

#include "PseudoTerminal.h"

#include <chrono>
#include <cstdint>
#include <span>

namespace kt57 {

class LinePacer {
public:
    // Construct on the thread that sends: a paced line lowers that thread's timer slack.
    explicit LinePacer(int baud);

    void send(PseudoTerminal& line, std::span<const std::uint8_t> bytes);

private:
    std::chrono::nanoseconds m_byteTime{0};
    std::chrono::steady_clock::time_point m_lineFreeAt{};
};

} // namespace kt57
