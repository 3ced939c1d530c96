#pragma once
// The 14-byte channel record: decoding into a ChannelData and encoding back, and the rules that
// tie a channel's mode, steps and unit bits together.

#include "ChannelData.h"
#include "Frequency.h"
#include "ImageLayout.h"
#include "MemoryImage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kt57 {

// A channel may have a transmit frequency of its own (Split) only on a receive frequency from
// 108.000 to 117.975 MHz.
inline constexpr std::int32_t kSplitLowHz = 108000000;
inline constexpr std::int32_t kSplitHighHz = 117975000;
constexpr bool inSplitRange(std::int32_t rxHz)
{
    return rxHz >= kSplitLowHz && rxHz <= kSplitHighHz;
}

// Which classification a record gets: WEATHER records keep their stored mode and frequency,
// memory channels may become WX, VFOs are only ever AM or FM.
enum class RecordKind { Weather, Memory, Vfo };

struct RecordRules {
    RecordKind kind = RecordKind::Memory;
    BandRules band;
    std::span<const std::int32_t> weatherHz;  // receive frequencies of the WEATHER channels
};

// Decodes the record at `offset`. A blank memory or WEATHER record (receive count 0xFFFF) is
// first replaced in the image by the VFO A record set to 118.000 MHz.
ChannelData decodeRecord(MemoryImage& image, std::size_t offset, const RecordRules& rules);
// Rounds the channel's frequencies again and writes the record. Bits that carry no field keep
// what the image held.
void encodeRecord(ChannelData& channel, MemoryImage& image, std::size_t offset, const RecordRules& rules);

// Classifies and rounds the receive frequency; a change of mode applies the mode defaults.
void classifyChannel(ChannelData& channel, const RecordRules& rules);
// Classifies and rounds the receive frequency onto the grid of the channel's steps, keeping
// its mode.
void roundChannelReceive(ChannelData& channel, const RecordRules& rules);
// Clamps and rounds the transmit frequency.
void clampChannelTransmit(ChannelData& channel, const BandRules& band);
// A step chosen for a channel or a VFO: the unit bits follow the step and the receive frequency
// is rounded onto the new grid (`rules`: the memory channels' classification, with the weather
// test); an AM step also rounds a split channel's transmit frequency.
void chooseAmStep(ChannelData& channel, int amStep, const RecordRules& rules);
void chooseFmStep(ChannelData& channel, int fmStep, const RecordRules& rules);
// A typed transmit frequency (MHz text): counted in the receive frequency's AM unit, clamped
// and rounded.
void enterTransmitFrequency(ChannelData& channel, std::string_view text, const BandRules& band);
// The defaults a channel takes when classification gives it a new mode.
void applyModeDefaults(ChannelData& channel, const RecordRules& rules);
// The unit bits that follow a chosen AM or FM step.
void applyAmStepUnits(ChannelData& channel);
void applyFmStepUnits(ChannelData& channel);

} // namespace kt57
