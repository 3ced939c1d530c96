/*
 * Computes the adjustment checksum over the data at kAdjustmentData and stores it big-endian at
 * kAdjustmentChecksum.
 */
#include "MemoryImage.h"

#include "ImageLayout.h"

namespace kt57 {

std::uint16_t adjustmentChecksum(const MemoryImage& image)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < layout::kAdjustmentDataSize; i += 2) {
        const std::size_t at = layout::kAdjustmentData + i;
        // Nine words sum to at most 9 * 65535, within unsigned; the cast on return keeps the low
        // 16 bits.
        sum += (image[at] << 8) | image[at + 1];
    }
    return static_cast<std::uint16_t>(sum);
}

void storeAdjustmentChecksum(MemoryImage& image)
{
    const std::uint16_t checksum = adjustmentChecksum(image);
    // High byte first, so bytes 2 and 3 read back as one big-endian word.
    image[layout::kAdjustmentChecksum] = static_cast<std::uint8_t>(checksum >> 8);
    image[layout::kAdjustmentChecksum + 1] = static_cast<std::uint8_t>(checksum);
}

} // namespace kt57
