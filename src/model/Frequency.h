#pragma once
// Frequency arithmetic of the aviation band plan, on whole hertz: classification into AM, FM
// and WX, clamping to the band limits, rounding to the channel grid, and the texts and numbers
// the grid shows. 8.33 kHz channels are shown by their channel name, not their true frequency.

#include "SystemSettings.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kt57 {

// The settings that move the band limits.
struct BandRules {
    bool weatherBand = false;
    bool receiveExpansion = false;
    bool txExpansion = false;
};
BandRules bandRules(const SystemSettings& system);

struct RoundedFrequency {
    std::int32_t hz = 0;     // the true frequency on the grid
    double displayMHz = 0.0; // what the grid shows: three decimals, or the 8.33 kHz channel name
};

struct ClassifiedFrequency {
    int mode = 0;            // ChannelMode
    RoundedFrequency frequency;
};

inline constexpr std::int32_t kTextOutOfRangeHz = 1000000000;

// The three-decimal display value of a frequency: (Hz div 1000) / 1000.
double displayMHz(std::int32_t hz);
// A typed frequency in MHz ("118", "118.5", "118.008333") read as decimal text into whole hertz,
// blanks before and after the number ignored. A text whose first four characters hold no point reads as kTextOutOfRangeHz, so the band
// limits clamp it.
std::int32_t mhzTextToHz(std::string_view text);
// A frequency in MHz to whole hertz, through its six-decimal text ("%f").
std::int32_t mhzToHz(double mhz);

// The grid step in hertz of an FM step index ("15k" and "20k" round on 5 and 10 kHz).
std::int32_t fmGridStep(int fmStep);

// Rounds half up to the 8.33 kHz grid (25000/3 Hz) and names the channel.
RoundedFrequency roundTo833(std::int32_t hz);
// Rounds half up to multiples of `step` hertz.
RoundedFrequency roundToGrid(std::int32_t hz, std::int32_t step);

// Classifies, clamps and rounds a receive frequency. `weatherHz` holds the receive frequencies
// of the WEATHER channels; pass an empty span for a VFO, which is never WX.
ClassifiedFrequency classifyReceive(std::int32_t hz, int amStep, int fmStep, const BandRules& rules,
                                    std::span<const std::int32_t> weatherHz);

// Clamps a transmit frequency into the transmit band and rounds it by the AM step.
RoundedFrequency clampTransmit(std::int32_t hz, int amStep, const BandRules& rules);

// Whether classification takes a receive frequency where it is rather than moving it to a band's
// edge: within the AM band, within the FM band with the receive expansion, or a WEATHER
// channel's frequency with the weather band.
bool withinReceiveBands(std::int32_t hz, const BandRules& rules, std::span<const std::int32_t> weatherHz);
// Whether a transmit frequency lies within the transmit band.
bool withinTransmitBand(std::int32_t hz, const BandRules& rules);

} // namespace kt57
