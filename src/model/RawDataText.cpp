/*
 * Converts between the raw data table's cells and image bytes. Headings and cell texts come from
 * printf-style formatting, and an edited cell's text is turned back into a byte one digit at a
 * time.
 */
#include "RawDataText.h"

#include "TextFormat.h"

#include <cctype>

namespace kt57 {

namespace {

constexpr std::size_t kDigits = 2;

int digitValue(char character)
{
    // Takes the character's low nibble, and characters above '9' add 9. So 'a' (0x61) gives 1 + 9
    // = 10, 'B' (0x42) gives 2 + 9 = 11, and a blank (0x20) gives 0.
    const int low = character & 0x0F;
    return character < ':' ? low : low + 9;
}

} // namespace

std::string rawColumnHeading(int column)
{
    return printfText("%02x", column - 1);
}

std::string rawRowHeading(int row)
{
    return printfText("%05xh", (row - 1) * kRawBytesPerRow);
}

std::string rawByteText(std::uint8_t byte)
{
    return printfText("%02x", byte);
}

std::size_t rawCellOffset(int row, int column)
{
    return static_cast<std::size_t>((row - 1) * kRawBytesPerRow + (column - 1));
}

bool isRawHexCharacter(char character)
{
    return std::isxdigit(static_cast<unsigned char>(character)) != 0;
}

std::uint8_t rawCellByte(std::string_view text)
{
    // Only the last two characters count, so "1ab" gives 0xAB.
    if (text.size() > kDigits)
        text = text.substr(text.size() - kDigits);
    const std::string aligned = std::string(kDigits - text.size(), ' ') + std::string(text);
    return static_cast<std::uint8_t>(digitValue(aligned[0]) << 4 | digitValue(aligned[1]));
}

} // namespace kt57
