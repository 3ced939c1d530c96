/*
 * Maps each word address either to two bytes of the memory image or to a private 64-word array.
 * Reads and writes of words in the image range change the image itself.
 */
#include "AdjustmentWords.h"

namespace kt57 {

namespace {

constexpr std::uint16_t kFirstImageWord = 35;
constexpr std::uint16_t kLastImageWord = 46;
constexpr std::size_t kFirstImageByte = 70;

std::optional<std::size_t> imageOffset(std::uint16_t address)
{
    if (address < kFirstImageWord || address > kLastImageWord)
        return std::nullopt;
    // Word 40, for example, maps to byte 70 + 2 * 5 = 80, and byte 81 holds its low half.
    return kFirstImageByte + 2u * (address - kFirstImageWord);
}

} // namespace

std::optional<std::uint16_t> AdjustmentWords::read(const MemoryImage& memory, std::uint16_t address) const
{
    // Addresses 64 and above are refused before the image range is checked, so they never touch
    // the image or the array.
    if (address >= kWordCount)
        return std::nullopt;
    if (const auto offset = imageOffset(address))
        return static_cast<std::uint16_t>(memory[*offset] << 8 | memory[*offset + 1]);
    return m_words[address];
}

bool AdjustmentWords::write(MemoryImage& memory, std::uint16_t address, std::uint16_t value)
{
    if (address >= kWordCount)
        return false;
    if (const auto offset = imageOffset(address)) {
        memory[*offset] = static_cast<std::uint8_t>(value >> 8);
        memory[*offset + 1] = static_cast<std::uint8_t>(value);
    } else {
        m_words[address] = value;
    }
    return true;
}

} // namespace kt57
