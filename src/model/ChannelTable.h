#pragma once
// The 260 decoded channels (150 MR, 100 BOOK, 10 WEATHER) with the current group and cursor.

#include "ChannelData.h"
#include "MemoryImage.h"
#include "SystemSettings.h"

#include <array>
#include <cstdint>

namespace kt57 {

inline constexpr int kChannelCount = 260;
inline constexpr int kGroupCount = 3;
enum Group { GroupMr = 0, GroupBook = 1, GroupWeather = 2 };
inline constexpr std::array<std::uint8_t, kGroupCount> kGroupSize{150, 100, 10};
inline constexpr std::array<int, kGroupCount> kGroupStart{0, 150, 250};

class ChannelTable {
public:
    std::array<ChannelData, kChannelCount> entries{};
    int currentGroup = GroupMr;
    int firstNumber = 1;    // absolute number (1..260) of the current group's first channel
    int lastNumber = 150;   // absolute number of its last channel
    int currentIndex = 0;   // table index of the channel under the cursor

    // Decodes every record and the channel-empty bitmap. Blank records are repaired in the image.
    void decode(MemoryImage& image, const SystemSettings& system);
    // Encodes every record and the bitmap, and repairs the current MR and BOOK channel bytes.
    void encode(MemoryImage& image, const SystemSettings& system);

    void nextGroup(const SystemSettings& system);
    void setGroup(int group, const SystemSettings& system);
    void normaliseGroup(const SystemSettings& system);

    // Group (0..2) of a table index 0..259; 3 for none.
    static int groupOfIndex(int index);
    // Channel number within its group, as the grid's "Chn" column shows it.
    static int numberInGroup(int index);
};

// Image offset of table entry `index` (0..259).
std::size_t recordOffset(int index);

// The receive frequencies of the WEATHER channels, which a memory channel's frequency is
// compared with to find WX.
std::array<std::int32_t, kGroupSize[GroupWeather]> weatherFrequencies(const ChannelTable& table);

} // namespace kt57
