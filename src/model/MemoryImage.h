#pragma once
// The radio's 4096-byte memory, byte for byte, and the few operations every layer needs on it.
// Multi-byte numbers in the image are big-endian; bit 7 is the most significant bit.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kt57 {

inline constexpr std::size_t kImageSize = 4096;
using MemoryImage = std::array<std::uint8_t, kImageSize>;

// Eight bytes kept after the image in a .K57 file.
inline constexpr std::size_t kTrailerSize = 8;
using FileTrailer = std::array<std::uint8_t, kTrailerSize>;

// The built-in image the program uses when it has no file to load.
const MemoryImage& defaultImage();

// Sum of the nine big-endian words at bytes 94..111, modulo 65536.
std::uint16_t adjustmentChecksum(const MemoryImage& image);
// Stores adjustmentChecksum() big-endian at bytes 2 and 3.
void storeAdjustmentChecksum(MemoryImage& image);

// Reads `width` bits of image[offset] whose lowest bit is `shift`.
constexpr int readBits(const MemoryImage& image, std::size_t offset, int shift, int width)
{
    return (image[offset] >> shift) & ((1 << width) - 1);
}

// Writes `value` into those bits, leaving every other bit of the byte as it was.
constexpr void writeBits(MemoryImage& image, std::size_t offset, int shift, int width, int value)
{
    const int mask = ((1 << width) - 1) << shift;
    image[offset] = static_cast<std::uint8_t>((image[offset] & ~mask) | ((value << shift) & mask));
}

} // namespace kt57
