/*
 * Checks byte by byte the built-in image returned by defaultImage(): the header and common
 * settings, the empty bitmap, the VFO, Weather and MR/Book channel records, the identity fields
 * read from it, and its stored checksum. The tests only read the shared image and copy it before
 * changing anything, so each test sees it as built.
 */
#include "model/ImageFields.h"
#include "model/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace kt57 {
namespace {

// Reads whitespace-separated hexadecimal numbers, stopping at the first token that is not one;
// each value is cut to its low byte.
std::vector<std::uint8_t> hexBytes(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::uint8_t> bytes;
    unsigned value = 0;
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// Copies the range [offset, offset + count), so offset + count must not pass the image's end.
std::vector<std::uint8_t> bytesAt(const MemoryImage& image, std::size_t offset, std::size_t count)
{
    return {image.begin() + offset, image.begin() + offset + count};
}

std::vector<std::uint8_t> filled(std::size_t count, std::uint8_t value)
{
    return std::vector<std::uint8_t>(count, value);
}

TEST(DefaultImage, HeaderSystemAlignmentAndCommonBytes)
{
    const MemoryImage& image = defaultImage();
    EXPECT_EQ(bytesAt(image, 0, 8), hexBytes("00 00 81 A1 00 01 FE 00"));
    EXPECT_EQ(bytesAt(image, 41, 7), hexBytes("00 00 00 80 38 FF FC"));
    EXPECT_EQ(bytesAt(image, 48, 2), hexBytes("00 00"));
    EXPECT_EQ(bytesAt(image, 50, 18), filled(18, 0xFF));
    EXPECT_EQ(bytesAt(image, 68, 2), hexBytes("00 00"));
    EXPECT_EQ(bytesAt(image, 70, 24),
              hexBytes("0A A0 0A A0 01 7F 7F 7F 1F 00 00 7F 00 A7 D8 C0 FF 24 00 EC 82 E0 FF B0"));
    EXPECT_EQ(bytesAt(image, 94, 18),
              hexBytes("0A EC 0D A7 08 31 00 36 04 20 FF 57 14 37 04 30 EF E8"));
    EXPECT_EQ(bytesAt(image, 112, 12), hexBytes("B2 89 76 58 2C 00 00 00 16 03 40 08"));
    // Everything from 3792, the end of the Book records, to the last byte of the 4096-byte image
    // is 0xFF.
    EXPECT_EQ(bytesAt(image, 3792, 4096 - 3792), filled(4096 - 3792, 0xFF));
}

TEST(DefaultImage, OnlyMrChannelOneAndBookChannelOneAreInUse)
{
    const MemoryImage& image = defaultImage();
    // A set bit marks an empty slot, so every bit starts set and only slot 0 (byte 8, bit 0) and
    // slot 150 (byte 26, bit 6) are cleared.
    std::vector<std::uint8_t> bitmap = filled(33, 0xFF);
    bitmap[0] = 0xFE;        // MR slot 0
    // 26 - 8 turns the image offset into an index within the 33-byte bitmap read from offset 8.
    bitmap[26 - 8] = 0xBF;   // Book slot 150
    EXPECT_EQ(bytesAt(image, 8, 33), bitmap);
}

TEST(DefaultImage, ChannelRecords)
{
    const MemoryImage& image = defaultImage();
    const auto vfo = hexBytes("0D 58 24 24 24 24 24 24 24 24 49 C0 49 C0");
    EXPECT_EQ(bytesAt(image, 124, 14), vfo);
    EXPECT_EQ(bytesAt(image, 138, 14), vfo);

    const char* weatherNumbers[] = {"00 01", "00 02", "00 03", "00 04", "00 05",
                                    "00 06", "00 07", "00 08", "00 09", "01 00"};
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n + 1);
        // Only bytes 5 and 6 change from one Weather record to the next.
        EXPECT_EQ(bytesAt(image, 152 + 14 * n, 14),
                  hexBytes(std::string("0D 48 20 21 2F ") + weatherNumbers[n] +
                           " 24 24 24 49 C0 49 C0"));
    }

    const auto channel = hexBytes("0D 48 24 24 24 24 24 24 24 24 49 C0 49 C0");
    // (3792 - 292) / 14 = 250 records, MR and Book together. ASSERT stops at the first mismatch
    // instead of failing once per record.
    for (std::size_t offset = 292; offset < 3792; offset += 14) {
        SCOPED_TRACE(offset);
        ASSERT_EQ(bytesAt(image, offset, 14), channel);
    }
}

TEST(DefaultImage, IdentityFields)
{
    EXPECT_EQ(firmwareVersionText(defaultImage()), "0.00");
    EXPECT_EQ(serialNumberText(defaultImage()), "#Q######");
    EXPECT_EQ(hardwareConfiguration(defaultImage()), 0);
}

// The built-in image carries 81 A1 at bytes 2..3, which is not the sum of its adjustment data;
// every save and download recomputes the checksum, so the stored pair is kept as it is.
TEST(DefaultImage, StoredChecksumDiffersFromItsAdjustmentData)
{
    MemoryImage image = defaultImage();
    EXPECT_EQ(adjustmentChecksum(image), 0x2CC0);

    // storeAdjustmentChecksum writes the sum high byte first, so 0x2CC0 is stored as 2C C0.
    // Putting 81 A1 back restores the whole image, which shows that the store changes no other
    // byte.
    storeAdjustmentChecksum(image);
    EXPECT_EQ(bytesAt(image, 2, 2), hexBytes("2C C0"));
    image[2] = 0x81;
    image[3] = 0xA1;
    EXPECT_EQ(image, defaultImage());
}

} // namespace
} // namespace kt57
