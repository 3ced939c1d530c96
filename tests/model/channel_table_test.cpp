/*
 * Checks how ChannelTable maps the MR, Book and Weather channel slots onto the memory image and
 * back. decode reads the records, the empty bitmap and the current-channel bytes into entries and
 * group state. encode writes them back, dropping bitmap bits that belong to no slot and resetting
 * current-channel bytes that are out of range or point at an empty slot. The group calls take
 * their number ranges from SystemSettings flags, so each test hands the same settings object to
 * every call. The last test runs random images through decode and encode until they stop changing.
 */
#include "model/ChannelRecord.h"
#include "model/ChannelTable.h"

#include <gtest/gtest.h>

#include <random>

namespace kt57 {
namespace {

// An image whose every record is a plain AM channel on 118.000 MHz and no slot is empty.
MemoryImage plainImage()
{
    // The bitmap bytes are never written here, so with the image value-initialised to zero every
    // slot reads as in use.
    MemoryImage image{};
    // i = -2 and -1 address the two VFO records, placed back to back from layout::kVfoA; from 0
    // on, recordOffset places each channel slot.
    for (int i = -2; i < kChannelCount; ++i) {
        const std::size_t at = i < 0 ? layout::kVfoA + layout::kRecordSize * (i + 2) : recordOffset(i);
        const std::uint8_t record[layout::kRecordSize] = {0x08, 0x08, 36, 36, 36, 36, 36, 36, 36, 36, 0x49, 0xC0, 0x49, 0xC0};
        std::copy(std::begin(record), std::end(record), image.begin() + at);
    }
    return image;
}

TEST(ChannelTable, RecordOffsetsFollowTheAreas)
{
    // MR slots 0..149 sit 14 bytes apart from 292. The Book area starts at 292 + 14 * 150 = 2392,
    // right after them. The ten Weather slots 250..259 lie lower, from 152.
    EXPECT_EQ(recordOffset(0), 292u);
    EXPECT_EQ(recordOffset(149), 292u + 14 * 149);
    EXPECT_EQ(recordOffset(150), 2392u);
    EXPECT_EQ(recordOffset(249), 2392u + 14 * 99);
    EXPECT_EQ(recordOffset(250), 152u);
    EXPECT_EQ(recordOffset(259), 152u + 14 * 9);
}

TEST(ChannelTable, EmptyBitmapRoundTripsAndClearsTheSpareBits)
{
    MemoryImage image = plainImage();
    // Each slot has one bit at byte 8 + slot / 8, bit slot % 8: slot 150 gives byte 26, bit 6
    // (0x40), and slot 249 gives byte 39, bit 1.
    image[8] = 0x01;    // MR slot 0
    image[26] = 0x40;   // Book slot 150
    image[39] = 0xFE;   // slot 249 and six bits that belong to no slot
    ChannelTable table;
    SystemSettings system;
    table.decode(image, system);
    EXPECT_EQ(table.entries[0].empty, 1);
    EXPECT_EQ(table.entries[1].empty, 0);
    EXPECT_EQ(table.entries[150].empty, 1);
    EXPECT_EQ(table.entries[248].empty, 0);
    EXPECT_EQ(table.entries[249].empty, 1);
    // Slot 250 stays in use although bit 2 of byte 39 is set, so Weather slots do not take their
    // state from the bitmap.
    EXPECT_EQ(table.entries[250].empty, 0);

    table.encode(image, system);
    EXPECT_EQ(image[8], 0x01);
    EXPECT_EQ(image[26], 0x40);
    // Only slot 249's bit survives encode: bit 0 was clear for slot 248 and the six spare bits are
    // dropped, so 0xFE becomes 0x02.
    EXPECT_EQ(image[39], 0x02);
}

TEST(ChannelTable, CurrentChannelBytesAreRepaired)
{
    // Byte 41 holds the MR current channel and byte 43 the Book one, both counted from 0 within
    // their group. Values past the group (200 > 149, 100 > 99) and a pointer at an empty slot are
    // reset to 0; slot 157 is Book channel 7, so emptying it resets only the Book byte.
    const struct { std::uint8_t mr, book; int emptySlot; std::uint8_t mrAfter, bookAfter; } cases[] = {
        {5, 7, -1, 5, 7},
        {200, 100, -1, 0, 0},
        {149, 99, -1, 149, 99},
        {5, 7, 5, 0, 7},
        {5, 7, 157, 5, 0},
    };
    for (const auto& c : cases) {
        MemoryImage image = plainImage();
        image[41] = c.mr;
        image[43] = c.book;
        ChannelTable table;
        SystemSettings system;
        table.decode(image, system);
        // The slot is emptied after decode, so only encode can react to it.
        if (c.emptySlot >= 0)
            table.entries[c.emptySlot].empty = 1;
        table.encode(image, system);
        EXPECT_EQ(image[41], c.mrAfter);
        EXPECT_EQ(image[43], c.bookAfter);
    }
}

TEST(ChannelTable, GroupsCycleAndSkipWeatherWithoutTheWeatherBand)
{
    ChannelTable table;
    SystemSettings system;
    table.setGroup(GroupMr, system);
    // Numbers shown to the user are 1-based and run on across groups (MR 1..150, Book 151..250),
    // while currentIndex is the 0-based slot of the group's first channel.
    EXPECT_EQ(std::tie(table.firstNumber, table.lastNumber, table.currentIndex), std::make_tuple(1, 150, 0));
    table.nextGroup(system);
    EXPECT_EQ(table.currentGroup, GroupBook);
    EXPECT_EQ(std::tie(table.firstNumber, table.lastNumber, table.currentIndex), std::make_tuple(151, 250, 150));
    table.nextGroup(system);
    EXPECT_EQ(table.currentGroup, GroupMr);

    // With the weather band on, the cycle is MR, Book, Weather and back to MR; without it Book
    // leads straight back to MR.
    system.weatherBand = 1;
    table.setGroup(GroupBook, system);
    table.nextGroup(system);
    EXPECT_EQ(table.currentGroup, GroupWeather);
    EXPECT_EQ(std::tie(table.firstNumber, table.lastNumber, table.currentIndex), std::make_tuple(251, 260, 250));
    table.nextGroup(system);
    EXPECT_EQ(table.currentGroup, GroupMr);

    // With bookOnly set, stepping on from MR lands on Book.
    system.bookOnly = 1;
    table.nextGroup(system);
    EXPECT_EQ(table.currentGroup, GroupBook);
}

TEST(ChannelTable, GroupOfIndexAndNumberWithinIt)
{
    EXPECT_EQ(ChannelTable::groupOfIndex(0), GroupMr);
    EXPECT_EQ(ChannelTable::groupOfIndex(149), GroupMr);
    EXPECT_EQ(ChannelTable::groupOfIndex(150), GroupBook);
    EXPECT_EQ(ChannelTable::groupOfIndex(259), GroupWeather);
    // Index 260, one past the last slot, yields group value 3, beyond GroupWeather.
    EXPECT_EQ(ChannelTable::groupOfIndex(260), 3);
    // The number restarts at 1 in each group: index 150 is Book 1 and index 259 is Weather 10.
    EXPECT_EQ(ChannelTable::numberInGroup(0), 1);
    EXPECT_EQ(ChannelTable::numberInGroup(150), 1);
    EXPECT_EQ(ChannelTable::numberInGroup(259), 10);
}

TEST(ChannelTable, DecodeStartsInTheBookGroupWhenBookOnly)
{
    MemoryImage image = plainImage();
    ChannelTable table;
    SystemSettings system;
    // bookOnly must be set before decode, which picks the starting group; the zeroed Book byte 43
    // then selects slot 150.
    system.bookOnly = 1;
    table.decode(image, system);
    EXPECT_EQ(table.currentGroup, GroupBook);
    EXPECT_EQ(table.currentIndex, 150);
}

// Whatever bytes an image holds, the codec settles it. The first round may still move values
// that inconsistent stored bits leave open (unit bits that do not match the step, a transmit
// count under a split flag that the band clears); from the second round on nothing changes.
TEST(ChannelTable, CodecSettlesAnyImage)
{
    // A fixed seed gives the same images on every run, so a failing round can be replayed.
    std::mt19937 random(4104);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 40; ++round) {
        MemoryImage image;
        for (auto& b : image)
            b = static_cast<std::uint8_t>(byte(random));
        SystemSettings system;
        // The three flags step through all eight combinations every eight rounds, five times over
        // the 40 rounds.
        system.weatherBand = round % 2;
        system.receiveExpansion = (round / 2) % 2;
        system.txExpansion = (round / 4) % 2;

        ChannelTable table;
        // Two full rounds settle whatever the first decode leaves open; only then is the state
        // captured.
        for (int pass = 0; pass < 2; ++pass) {
            table.decode(image, system);
            table.encode(image, system);
        }
        const MemoryImage settled = image;
        const ChannelTable settledTable = table;

        table.decode(image, system);
        table.encode(image, system);
        EXPECT_EQ(image, settled) << "round " << round;
        // The decoded entries must repeat as well as the bytes; ASSERT ends the whole test at the
        // first differing entry rather than failing once per slot.
        for (int i = 0; i < kChannelCount; ++i)
            ASSERT_EQ(table.entries[i], settledTable.entries[i]) << "round " << round << " entry " << i;
    }
}

} // namespace
} // namespace kt57
