#pragma once
// One decoded 14-byte channel record.

#include <array>
#include <cstdint>
#include <string>

namespace kt57 {

enum ChannelMode { ModeAm = 0, ModeFm = 1, ModeWx = 2 };
enum AmStep { AmStep833 = 0, AmStep25 = 1 };

inline constexpr int kTagLength = 8;

struct ChannelData {
    int mode = ModeAm;
    int amStep = AmStep25;
    int fmStep = 5;
    int amRxUnit = 0;     // 0: 6250 Hz units, 1: 25000/3 Hz units
    int fmRxUnit = 1;     // 0: 5000 Hz units, 1: 6250 Hz units
    int txUnit = 0;       // 0: 6250 Hz units, 1: 25000/3 Hz units
    int clockShift = 1;   // raw bit: 0 on ("v"), 1 off ("-")
    int tagDisplay = 0;
    int skip = 0;
    int split = 0;        // 0 Simplex, 1 Split
    std::string tag;      // display characters, at most eight; ends at the first code without one
    std::array<std::uint8_t, kTagLength> tagRaw{};  // the codes as stored
    std::int32_t rxHz = 118000000;
    std::int32_t txHz = 118000000;
    double rxMHz = 118.0; // as displayed (three decimals; 8.33 kHz channels show the channel name)
    double txMHz = 118.0;
    int empty = 0;        // 1: the slot holds no channel (never set for WEATHER entries)

    bool operator==(const ChannelData&) const = default;
};

} // namespace kt57
