// The raw data dialog's texts: headings, byte cells and the bytes that edited cells give.

#include "model/RawDataText.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

TEST(RawDataText, HeadingsNameTheOffsets)
{
    // Columns and rows are 1-based: column 16 reads "0f", and row r reads (r-1)*16 in five hex
    // digits with an "h" suffix. So rawCellOffset(256, 16) is 255*16 + 15 = 4095, and the trailer
    // row is headed 01000h, just past that last byte.
    EXPECT_EQ(rawColumnHeading(1), "00");
    EXPECT_EQ(rawColumnHeading(16), "0f");
    EXPECT_EQ(rawRowHeading(1), "00000h");
    EXPECT_EQ(rawRowHeading(2), "00010h");
    EXPECT_EQ(rawRowHeading(kRawTrailerRow), "01000h");
    EXPECT_EQ(rawCellOffset(1, 1), 0u);
    EXPECT_EQ(rawCellOffset(256, 16), 4095u);
    EXPECT_EQ(rawByteText(0xAB), "ab");
    EXPECT_EQ(rawByteText(0x07), "07");
}

TEST(RawDataText, EditedTextGivesTheByte)
{
    struct Case {
        const char* text;
        std::uint8_t byte;
    };
    // Upper and lower case digits, a single digit, empty text (read as 0) and a leading space are
    // all accepted.
    const Case cases[] = {
        {"7", 0x07}, {"aB", 0xAB}, {"", 0x00}, {"ff", 0xFF}, {"F0", 0xF0}, {"10", 0x10}, {" 9", 0x09},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rawCellByte(c.text), c.byte) << '"' << c.text << '"';
}

TEST(RawDataText, OnlyHexadecimalDigitsAreTaken)
{
    for (char character : std::string("0123456789abcdefABCDEF"))
        EXPECT_TRUE(isRawHexCharacter(character)) << character;
    // Space and tab are refused as characters, even though rawCellByte reads " 9" as 9.
    for (char character : std::string("gG x-+.\t"))
        EXPECT_FALSE(isRawHexCharacter(character)) << character;
}

} // namespace
} // namespace kt57
