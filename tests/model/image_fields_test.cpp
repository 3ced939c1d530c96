/*
 * Checks the fields read from fixed places in a memory image: firmware version, serial number
 * text, hardware configuration bits and the adjustment checksum with its stored copy. Each case
 * starts from a zeroed or filled image and sets only the bytes the field uses.
 */
#include "model/ImageFields.h"
#include "model/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace kt57 {
namespace {

TEST(FirmwareVersion, ReadsFourBcdDigitsAndShowsThemAsMajorDotMinor)
{
    struct Case {
        std::uint8_t high, low;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0x01, 0x23, 123, "1.23"},
        {0x00, 0x05, 5, "0.05"},
        {0x12, 0x34, 1234, "12.34"},
        {0x99, 0x99, 9999, "99.99"},
        {0x00, 0x00, 0, "0.00"},
    };
    for (const Case& c : cases) {
        MemoryImage image{};
        // Bytes 0 and 1 hold four BCD digits, so 0x01 0x23 reads as 123 and shows as 1.23, always
        // with two digits after the point.
        image[0] = c.high;
        image[1] = c.low;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(firmwareVersion(image), c.number);
        EXPECT_EQ(firmwareVersionText(image), c.text);
    }
}

TEST(SerialNumber, NibblesShowAsDigitsAndTheSecondCharacterAsALetter)
{
    struct Case {
        std::array<std::uint8_t, 4> bytes;
        const char* text;
    };
    const Case cases[] = {
        {{0x01, 0x23, 0x45, 0x67}, "0C234567"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "#Q######"},
        {{0x00, 0x00, 0x00, 0x00}, "0B000000"},
        {{0x9A, 0xBC, 0xDE, 0xF8}, "9LBCD*#8"},
        {{0xE5, 0x89, 0xAB, 0xCD}, "*G89ABCD"},
    };
    for (const Case& c : cases) {
        MemoryImage image{};
        // The serial number is read from the four bytes starting at offset 3800.
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + 3800);
        EXPECT_EQ(serialNumberText(image), c.text);
    }
}

TEST(HardwareBits, ConfigurationIsBitsOneAndTwo)
{
    MemoryImage image{};
    // Only bits 1 and 2 (mask 0x06) count: 0xFB keeps 0x02 and 0xF9 keeps nothing.
    image[7] = 0xFB;
    EXPECT_EQ(hardwareConfiguration(image), 0x02);
    image[7] = 0x04;
    EXPECT_EQ(hardwareConfiguration(image), 0x04);
    image[7] = 0xF9;
    EXPECT_EQ(hardwareConfiguration(image), 0x00);
}

TEST(AdjustmentChecksum, SumsNineBigEndianWordsModulo65536)
{
    MemoryImage image{};
    image.fill(0x11);
    for (std::size_t i = 94; i < 112; i += 2) {
        image[i] = 0xF0;
        image[i + 1] = 0x01;
    }
    // 9 * 0xF001 = 0x87009
    EXPECT_EQ(adjustmentChecksum(image), 0x7009);

    MemoryImage stored = image;
    // The checksum goes big-endian into bytes 2 and 3, and no other byte changes.
    storeAdjustmentChecksum(stored);
    EXPECT_EQ(stored[2], 0x70);
    EXPECT_EQ(stored[3], 0x09);
    stored[2] = stored[3] = 0x11;
    EXPECT_EQ(stored, image);
}

TEST(AdjustmentChecksum, CoversOnlyBytes94To111)
{
    MemoryImage image{};
    image[93] = 0xFF;
    image[112] = 0xFF;
    EXPECT_EQ(adjustmentChecksum(image), 0);
    // Byte 94 is the high byte of the first word and byte 111 the low byte of the last, giving
    // 0x0102.
    image[94] = 0x01;
    image[111] = 0x02;
    EXPECT_EQ(adjustmentChecksum(image), 0x0102);
}

} // namespace
} // namespace kt57
