#pragma once
// A channel table for the tests of the edit rules: every MR and BOOK slot an AM 25k channel on
// 118.000 MHz in use, the WEATHER channels on 162.400, 162.425 ... 162.625 MHz.

#include "model/ChannelTable.h"
#include "model/SystemSettings.h"

#include <cstdint>
#include <ostream>

namespace kt57::test {

inline constexpr int kMr1 = 0;       // MR GROUP channel 1
inline constexpr int kBook1 = 150;   // BOOK GROUP channel 1
inline constexpr int kWx1 = 250;     // WEATHER GROUP channel 1

ChannelTable editTable();

// Channels as decoding leaves them, their steps' unit bits set.
ChannelData amChannel(std::int32_t rxHz, int amStep = AmStep25);
ChannelData fmChannel(std::int32_t rxHz, int fmStep = 5);
// An AM channel on `rxHz` with split on and the transmit frequency `txHz`.
ChannelData splitChannel(std::int32_t rxHz, std::int32_t txHz);

// Weather Band and Receive Expansion as given.
SystemSettings bandSettings(bool weatherBand, bool receiveExpansion);

} // namespace kt57::test

namespace kt57 {
// Test failures name a channel's fields.
void PrintTo(const ChannelData& channel, std::ostream* out);
} // namespace kt57
