#pragma once
// The raw data dialog's table: the whole image, 16 bytes a row, in hexadecimal, under a header
// row of column offsets and beside a header column of row offsets, then the file trailer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kt57 {

inline constexpr int kRawBytesPerRow = 16;
inline constexpr int kRawColumns = kRawBytesPerRow + 1;  // the header column, then the bytes
inline constexpr int kRawImageRows = 256;
inline constexpr int kRawTrailerRow = kRawImageRows + 1;  // the 8 trailer bytes
inline constexpr int kRawRows = kRawTrailerRow + 1;       // the header row first

// Header row, columns 1..16: "00".."0f".
std::string rawColumnHeading(int column);
// Header column, rows 1..257: the row's first offset, "00000h".."01000h".
std::string rawRowHeading(int row);
// A byte as its cell shows it: two lower-case hexadecimal digits.
std::string rawByteText(std::uint8_t byte);
// The image offset of a byte cell (rows 1..256, columns 1..16).
std::size_t rawCellOffset(int row, int column);

// The characters the cell editor takes: 0-9, a-f and A-F.
bool isRawHexCharacter(char character);
// The byte an edited cell text gives: right-aligned to two characters with blanks, each
// character one digit (a blank counts as 0), the first the high nibble. "7" gives 0x07, "aB"
// 0xAB, an empty text 0x00.
std::uint8_t rawCellByte(std::string_view text);

} // namespace kt57
