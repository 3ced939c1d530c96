#pragma once
// The radio's side of the clone protocol as byte streams, for FakeSerialDevice scripts and for
// the expected traces of what the program sends.

#include "model/MemoryImage.h"
#include "support/TestImages.h"

#include <cstdint>
#include <vector>

namespace kt57::radio {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kReady = 0x50;        // 'P'
inline constexpr std::uint8_t kFirstHeader = 0x20;  // header of the radio's blocks
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;

// header, L = data + 2, block number, data, then the 8-bit sum of all of them.
Bytes frame(std::uint8_t header, std::uint8_t blockNumber, const Bytes& data);

// `size` bytes of `image` from `offset`.
Bytes slice(const MemoryImage& image, std::size_t offset, std::size_t size);

// The whole image as 32 blocks of 128 bytes numbered 0..31.
Bytes imageFrames(const MemoryImage& image, std::uint8_t header = kFirstHeader);

// What the program sends to write `image`: the start byte 0x60 and the 32 blocks.
Bytes writeStream(const MemoryImage& image, std::uint8_t header);

// Images to script with: the pattern image every test folder uses.
using test::patternImage;

Bytes operator+(Bytes a, const Bytes& b);
Bytes repeat(std::uint8_t byte, std::size_t count);

} // namespace kt57::radio
