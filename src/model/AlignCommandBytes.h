#pragma once
// The command bytes of alignment mode's live commands, as both ends of the cable know them.

#include <cstddef>
#include <cstdint>

namespace kt57::align {

enum Command : std::uint8_t {
    TuneChannel = '0',
    LiveReadings = '1',
    TransmitPower = '2',
    ModulationLevel = '3',
    StartTransmit = '4',
    EndLiveAdjustment = '5',
    LeaveAlignment = '6',
    ReferenceTuning = '7',
    AngleReading = '8',
    SidetoneLevel = '9',
    ReceiveTuning = ':',
    ReadWord = 0xF0,
    WriteWord = 0xF1,
};

// The live readings the radio answers '1' with.
inline constexpr std::size_t kLiveReadingsSize = 6;

} // namespace kt57::align
