/*
 * Fills and writes back the table of 260 channels, and keeps the current group and its number
 * range. decode reads the WEATHER records first so that their receive frequencies can be passed to
 * the memory channels' classification, then reads the empty bitmap. encode writes all records,
 * rebuilds the bitmap and repairs the current MR and BOOK bytes. The group functions share
 * normaliseGroup, which keeps currentGroup valid and derives firstNumber, lastNumber and
 * currentIndex from it.
 */
#include "ChannelTable.h"

#include "ChannelRecord.h"

namespace kt57 {

namespace {

// Only indices below 250 have a bit, so WEATHER entries keep the empty value decodeRecord gave
// them.
constexpr int kBitmapSlots = 250;  // MR and BOOK entries; WEATHER channels have no bit

RecordRules rulesFor(int index, const BandRules& band, std::span<const std::int32_t> weatherHz)
{
    // Indices 250..259 are WEATHER records; all others are memory records, which may be classified
    // as WX.
    const RecordKind kind = index >= kGroupStart[GroupWeather] ? RecordKind::Weather : RecordKind::Memory;
    return {kind, band, weatherHz};
}

} // namespace

std::array<std::int32_t, kGroupSize[GroupWeather]> weatherFrequencies(const ChannelTable& table)
{
    std::array<std::int32_t, kGroupSize[GroupWeather]> hz{};
    for (std::size_t i = 0; i < hz.size(); ++i)
        hz[i] = table.entries[kGroupStart[GroupWeather] + i].rxHz;
    return hz;
}

std::size_t recordOffset(int index)
{
    if (index >= kGroupStart[GroupWeather])
        return layout::kWeatherChannels + layout::kRecordSize * (index - kGroupStart[GroupWeather]);
    if (index >= kGroupStart[GroupBook])
        return layout::kBookChannels + layout::kRecordSize * (index - kGroupStart[GroupBook]);
    return layout::kMrChannels + layout::kRecordSize * index;
}

void ChannelTable::decode(MemoryImage& image, const SystemSettings& system)
{
    firstNumber = 1;
    currentIndex = 0;
    currentGroup = system.bookOnly ? GroupBook : GroupMr;
    normaliseGroup(system);

    const BandRules band = bandRules(system);
    for (int i = kGroupStart[GroupWeather]; i < kChannelCount; ++i)
        entries[i] = decodeRecord(image, recordOffset(i), rulesFor(i, band, {}));
    const auto weatherHz = weatherFrequencies(*this);
    for (int i = 0; i < kGroupStart[GroupWeather]; ++i)
        entries[i] = decodeRecord(image, recordOffset(i), rulesFor(i, band, weatherHz));

    for (int slot = 0; slot < kBitmapSlots; ++slot)
        entries[slot].empty = (image[layout::kEmptyBitmap + slot / 8] >> (slot % 8)) & 1;
}

void ChannelTable::encode(MemoryImage& image, const SystemSettings& system)
{
    const BandRules band = bandRules(system);
    const auto weatherHz = weatherFrequencies(*this);
    // Memory channels are encoded against the table's present WEATHER frequencies.
    for (int i = 0; i < kChannelCount; ++i)
        encodeRecord(entries[i], image, recordOffset(i), rulesFor(i, band, weatherHz));

    for (std::size_t byte = 0; byte < layout::kEmptyBitmapSize; ++byte) {
        std::uint8_t bits = 0;
        for (int j = 0; j < 8; ++j) {
            const int slot = static_cast<int>(byte) * 8 + j;
            // Bits past slot 249 are written as 0.
            if (slot < kBitmapSlots && entries[slot].empty)
                bits |= static_cast<std::uint8_t>(1 << j);
        }
        image[layout::kEmptyBitmap + byte] = bits;
    }

    std::uint8_t& currentMr = image[layout::kCurrentMr];
    // This runs after the bitmap, so the check sees the same empty flags. A current channel that
    // is out of range or empty falls back to 0, the group's first channel; currentBook counts from
    // the BOOK start.
    if (currentMr >= kGroupSize[GroupMr] || entries[currentMr].empty)
        currentMr = 0;
    std::uint8_t& currentBook = image[layout::kCurrentBook];
    if (currentBook >= kGroupSize[GroupBook] || entries[kGroupStart[GroupBook] + currentBook].empty)
        currentBook = 0;
}

void ChannelTable::nextGroup(const SystemSettings& system)
{
    setGroup(currentGroup + 1, system);
}

void ChannelTable::setGroup(int group, const SystemSettings& system)
{
    currentGroup = group;
    normaliseGroup(system);
}

void ChannelTable::normaliseGroup(const SystemSettings& system)
{
    if (system.bookOnly) {
        currentGroup = GroupBook;
    } else {
        // Out-of-range groups wrap to MR, and zero-sized groups are skipped within kGroupCount+1
        // tries. For example, nextGroup from WEATHER gives 3, which wraps to MR.
        for (int tries = 0; tries <= kGroupCount; ++tries) {
            if (currentGroup >= kGroupCount || currentGroup < 0)
                currentGroup = GroupMr;
            if (kGroupSize[currentGroup] != 0)
                break;
            ++currentGroup;
        }
        // WEATHER is reachable only with the weather band on; otherwise nextGroup from BOOK lands
        // on MR.
        if (currentGroup == GroupWeather && !system.weatherBand)
            currentGroup = GroupMr;
    }

    // Absolute numbers run on across groups: for BOOK this gives firstNumber 151, lastNumber 250
    // and the cursor on index 150.
    int running = 1;
    for (int g = 0; g < kGroupCount; ++g) {
        if (g == currentGroup) {
            firstNumber = running;
            lastNumber = running + kGroupSize[g] - 1;
            currentIndex = firstNumber - 1;
        }
        running += kGroupSize[g];
    }
}

int ChannelTable::groupOfIndex(int index)
{
    int total = 0;
    // For index 150, the total of 150 after MR is not above it, but 250 after BOOK is, so the
    // group is BOOK.
    for (int g = 0; g < kGroupCount; ++g) {
        total += kGroupSize[g];
        if (total > index)
            return g;
    }
    return kGroupCount;
}

int ChannelTable::numberInGroup(int index)
{
    const int group = groupOfIndex(index);
    // Index 155 gives 6; an index past every group falls back to its absolute number.
    return group < kGroupCount ? index - kGroupStart[group] + 1 : index + 1;
}

} // namespace kt57
