#pragma once
// Memory images for tests that move or compare whole images.

#include "model/MemoryImage.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace kt57::test {

// An image whose bytes follow from `seed` and nearly all differ from their neighbours and from
// the default image.
MemoryImage patternImage(std::uint8_t seed);

// An MR GROUP channel in use: its number (1..150) and receive frequency.
struct MrChannel {
    int number;
    std::int32_t rxHz;
};
inline constexpr std::int32_t kAmHz = 121500000;
inline constexpr std::int32_t kFmHz = 156800000;

// The built-in image with these MR GROUP channels in use and no other, Book Only off; each takes
// the mode its frequency gives it (AM in the air band, FM above 144 MHz).
MemoryImage imageWithMrChannels(std::initializer_list<MrChannel> channels);

// Bytes 70..93: the alignment block, the radio's adjustment words 35..46.
std::vector<std::uint8_t> alignmentBlock(const MemoryImage& image);

// Writes `image` as a .K57 file with a zero trailer, as a radio's image is saved.
void writeImageFile(const std::filesystem::path& path, const MemoryImage& image);

} // namespace kt57::test
