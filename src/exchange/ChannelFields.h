#pragma once
// How the channel list and the image comparison name a channel and write its values: "MR 3",
// frequencies in MHz with six decimals, the step in kHz.

#include "model/ChannelData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kt57 {

// The group and number of table entry `index`: "MR 3", "BOOK 12", "WEATHER 1".
std::string channelName(int index);

// `text` without the blanks at its end, as a TAG or a padded list item reads.
std::string withoutTrailingBlanks(std::string text);

// Whole hertz as MHz with six decimals: 118008333 gives "118.008333".
std::string mhzText(std::int32_t hz);
// A frequency in MHz with up to six decimals ("118.5", "118.008333", "162") in whole hertz;
// nothing for a text that is not such a number or lies beyond 2000 MHz.
std::optional<std::int32_t> hzFromMhzText(std::string_view text);

// The channel's step in kHz with two decimals, for its mode: "8.33" or "25.00" for AM, the FM
// step for FM ("12.50"), "25.00" for WX, on which the radio rounds; empty for a step the image
// holds no name for.
std::string stepText(const ChannelData& channel);

} // namespace kt57
