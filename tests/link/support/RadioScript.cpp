/*
 * Builds the radio's side of the clone protocol as bytes. frame wraps one block in its header,
 * length, block number and sum. imageFrames chains every 128-byte block of an image through slice
 * and frame, and writeStream puts the start byte first.
 */
#include "RadioScript.h"

#include <numeric>

namespace kt57::radio {

namespace {
constexpr std::size_t kBlockData = 128;
constexpr std::uint8_t kWriteStart = 0x60;
} // namespace

Bytes frame(std::uint8_t header, std::uint8_t blockNumber, const Bytes& data)
{
    // For 128 data bytes L is 130, and the whole frame is 132 bytes.
    Bytes bytes{header, static_cast<std::uint8_t>(data.size() + 2), blockNumber};
    bytes.insert(bytes.end(), data.begin(), data.end());
    // Sums header, L, block number and data as unsigned and keeps only the low 8 bits.
    bytes.push_back(static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u)));
    return bytes;
}

Bytes slice(const MemoryImage& image, std::size_t offset, std::size_t size)
{
    return Bytes(image.begin() + offset, image.begin() + offset + size);
}

Bytes imageFrames(const MemoryImage& image, std::uint8_t header)
{
    Bytes bytes;
    for (std::size_t block = 0; block < kImageSize / kBlockData; ++block)
        bytes = bytes + frame(header, static_cast<std::uint8_t>(block), slice(image, block * kBlockData, kBlockData));
    return bytes;
}

Bytes writeStream(const MemoryImage& image, std::uint8_t header)
{
    return Bytes{kWriteStart} + imageFrames(image, header);
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes repeat(std::uint8_t byte, std::size_t count)
{
    return Bytes(count, byte);
}

} // namespace kt57::radio
