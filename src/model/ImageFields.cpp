/*
 * Decodes the identity fields straight from their ImageLayout offsets: BCD digits for the firmware
 * version, packed nibbles for the serial number, and a mask for the hardware configuration.
 */
#include "ImageFields.h"

#include "ImageLayout.h"

#include <cstdio>

namespace kt57 {

namespace {

// How one nibble of the serial number is shown.
char serialDigit(int nibble)
{
    static constexpr char kDigits[] = "0123456789ABCD*#";
    // Only the low four bits index the table, so any value picks one of its 16 characters.
    return kDigits[nibble & 0x0F];
}

} // namespace

int firmwareVersion(const MemoryImage& image)
{
    int number = 0;
    for (std::size_t i = 0; i < layout::kFirmwareVersionSize; ++i) {
        const std::uint8_t byte = image[layout::kFirmwareVersion + i];
        // Each byte adds two BCD digits: bytes 01 23 give 1 after the first byte, then 1 * 100 +
        // 23 = 123.
        number = number * 100 + (byte >> 4) * 10 + (byte & 0x0F);
    }
    return number;
}

std::string firmwareVersionText(const MemoryImage& image)
{
    const int number = firmwareVersion(image);
    char text[16];
    // The number 123 prints as "1" before the point; %2.2d keeps the part after the point at two
    // digits.
    std::snprintf(text, sizeof text, "%-d.%2.2d", number / 100, number % 100);
    return text;
}

std::string serialNumberText(const MemoryImage& image)
{
    const std::uint8_t first = image[layout::kSerialNumber];
    std::string text;
    text += serialDigit(first >> 4);
    // The first byte's low nibble is a letter counted from 'B', not a table digit: 0 gives 'B'.
    text += static_cast<char>('B' + (first & 0x0F));
    for (std::size_t i = 1; i < layout::kSerialNumberSize; ++i) {
        const std::uint8_t byte = image[layout::kSerialNumber + i];
        // Each later byte yields its high nibble and then its low one, two characters per byte.
        text += serialDigit(byte >> 4);
        text += serialDigit(byte);
    }
    return text;
}

int hardwareConfiguration(const MemoryImage& image)
{
    return image[layout::kHardwareConfig] & layout::kHardwareConfigMask;
}

} // namespace kt57
