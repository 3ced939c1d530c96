#pragma once
// The radio's adjustment memory, read and written a 16-bit word at a time. Words 35..46 are the
// alignment block of the memory image (word W at bytes 70 + 2 * (W - 35) and the next, high byte
// first); the other words exist only here.

#include "model/MemoryImage.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kt57 {

class AdjustmentWords {
public:
    static constexpr std::uint16_t kWordCount = 64;

    // Empty for an address the radio does not have.
    std::optional<std::uint16_t> read(const MemoryImage& memory, std::uint16_t address) const;
    bool write(MemoryImage& memory, std::uint16_t address, std::uint16_t value);

private:
    std::array<std::uint16_t, kWordCount> m_words{};
};

} // namespace kt57
