#pragma once
// What the simulated radio does on the line: how it wakes up, what it reports, and which faults
// it shows. The defaults make a sound radio that answers the first read request at once.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace kt57 {

enum class WakeMode {
    Answer,      // answers the answerAfter-th read request with the read itself, the earlier ones
                 // with a byte of noise (so the program asks again)
    PowerCycle,  // stays silent; once the requests have stopped for powerCycleDelay, sends 'P'
    Off,         // never answers: a radio left switched off
};

// What a radio still starting up answers a read request with.
inline constexpr std::uint8_t kWakeNoise = 0x00;

// Faults, each on one block number (0..31) of a read or a write.
struct BlockFaults {
    std::optional<int> badChecksum;  // read block sent with a wrong checksum
    std::optional<int> nak;          // written block answered with NAK
    std::optional<int> silent;       // written block never answered; read block never sent
    std::optional<int> shortLength;  // read block sent with L = 2 and no data
    std::optional<int> stall;        // read block stops after half of its data
};

struct RadioBehaviour {
    WakeMode wakeMode = WakeMode::Answer;
    int answerAfter = 1;
    std::chrono::milliseconds powerCycleDelay{1000};
    std::optional<int> hardwareConfig;  // reported in bits 1-2 of byte 7 of every read, 0..3
    BlockFaults faults;
    // The live readings answered to command '1' while tuned to the first channel with no live
    // level set (they follow the channel and the levels, see AlignmentResponder), and the
    // angle answered to command '8'.
    std::array<std::uint8_t, 6> liveReadings{0x5A, 0x11, 0x22, 0x3C, 0x33, 0x44};
    std::uint16_t angleReading = 2879;
    // false: a radio without alignment mode, which ignores the request for it after a read.
    bool alignmentMode = true;
    // An MR GROUP channel (absolute index 0..149) the radio refuses to tune to.
    std::optional<int> refusedTune;
    // A read not followed by a write or the alignment entry within this time ends the session.
    std::chrono::milliseconds sessionGrace{2000};
    // A written block or alignment command left incomplete this long is dropped.
    std::chrono::milliseconds frameTimeout{2000};
};

} // namespace kt57
