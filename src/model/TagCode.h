#pragma once
// The radio's character code for channel TAGs.

#include "ChannelData.h"

#include <array>
#include <cstdint>
#include <string>

namespace kt57 {

inline constexpr std::uint8_t kTagSpaceCode = 36;
inline constexpr std::uint8_t kTagUnknownCode = 64;

// The display character of a radio code, or '\0' for a code that has none (49 and above).
char tagCodeToChar(std::uint8_t code);
// The radio code of a display character; 64 for a character the radio cannot show.
std::uint8_t tagCharToCode(char c);

// The display text of eight stored codes: it ends at the first code without a character.
std::string decodeTag(const std::array<std::uint8_t, kTagLength>& codes);
// The codes for a display text (padded with spaces to eight characters). Where a space meets a
// stored code of 90..127, the stored code is kept: the radio uses those for its own purposes.
std::array<std::uint8_t, kTagLength> encodeTag(const std::string& text,
                                               const std::array<std::uint8_t, kTagLength>& previousRaw);

} // namespace kt57
