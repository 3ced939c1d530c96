/*
 * Exercises the conversion between raw channel records in the radio's memory image and
 * ChannelData, along with the TAG character codes. decodeRecord reads a record under a RecordRules
 * of kind, band flags and weather frequencies, and for a blank memory record it rewrites the bytes
 * in the image. encodeRecord writes the fields back while keeping bits that belong to no field,
 * and VfoSettings loads and stores a VFO slot against the system settings. Tests place raw bytes
 * with putRecord and compare fields, single bytes or whole images.
 */
#include "model/ChannelRecord.h"
#include "model/TagCode.h"
#include "model/VfoSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace kt57 {
namespace {

// All memory-kind cases reuse this one offset, and each putRecord overwrites it before decoding.
constexpr std::size_t kAt = layout::kMrChannels;  // MR channel 1
// Memory rules with empty band flags and no weather list, under which a 150 MHz record stays AM,
// as a later test shows.
const RecordRules kMemory{RecordKind::Memory, {}, {}};

// The offset plus the length of the list must lie inside the image, because the copy is not
// bounds-checked.
void putRecord(MemoryImage& image, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
}

std::array<std::uint8_t, layout::kRecordSize> recordAt(const MemoryImage& image, std::size_t offset)
{
    std::array<std::uint8_t, layout::kRecordSize> bytes{};
    std::copy_n(image.begin() + offset, layout::kRecordSize, bytes.begin());
    return bytes;
}

TEST(ChannelRecord, BlankRecordIsReplacedByVfoAAt118MHz)
{
    MemoryImage image{};
    // VFO A is filled first because the blank record at kAt is rebuilt from it; the test then
    // checks the rewritten bytes, the 118 MHz frequency and the TAG.
    putRecord(image, layout::kVfoA, {0x0D, 0x00, 10, 11, 12, 36, 36, 36, 36, 36, 0x4A, 0x00, 0x4A, 0x00});
    putRecord(image, kAt, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0});

    // Decoding is not read-only: for a blank memory record it writes the repaired bytes back into
    // the image.
    const ChannelData channel = decodeRecord(image, kAt, kMemory);

    const std::array<std::uint8_t, layout::kRecordSize> repaired{0x0D, 0x48, 10, 11, 12, 36, 36, 36, 36, 36,
                                                         0x49, 0xC0, 0x49, 0xC0};
    EXPECT_EQ(recordAt(image, kAt), repaired);
    EXPECT_EQ(channel.rxHz, 118000000);
    EXPECT_EQ(channel.clockShift, 1);
    EXPECT_EQ(channel.tag, "ABC     ");
}

TEST(ChannelRecord, VfoRecordIsNeverTreatedAsBlank)
{
    MemoryImage image{};
    putRecord(image, layout::kVfoA, {0x08, 0x08, 36, 36, 36, 36, 36, 36, 36, 36, 0xFF, 0xFF, 0, 0});
    const MemoryImage before = image;
    // Decoded as a VFO record, the same kind of content leaves the image unchanged byte for byte.
    decodeRecord(image, layout::kVfoA, {RecordKind::Vfo, {}, {}});
    EXPECT_EQ(image, before);
}

TEST(ChannelRecord, ZeroCountsMean118MHzAndTheReceiveFrequency)
{
    MemoryImage image{};
    // AM 25k, split, receive byte 10 = 0, transmit byte 12 = 0.
    putRecord(image, kAt, {0x08, 0x09, 36, 36, 36, 36, 36, 36, 36, 36, 0x00, 0x12, 0x00, 0x34});
    const ChannelData channel = decodeRecord(image, kAt, kMemory);
    EXPECT_EQ(channel.rxHz, 118000000);
    EXPECT_EQ(channel.split, 0);  // 118 MHz lies outside 108.000-117.975
    EXPECT_EQ(channel.txHz, 118000000);

    // 112.000 MHz split with byte 12 = 0 transmits on the receive frequency, clamped to 118.
    putRecord(image, kAt, {0x08, 0x09, 36, 36, 36, 36, 36, 36, 36, 36, 0x46, 0x00, 0x00, 0x00});
    const ChannelData split = decodeRecord(image, kAt, kMemory);
    EXPECT_EQ(split.rxHz, 112000000);
    EXPECT_EQ(split.split, 1);
    EXPECT_EQ(split.txHz, 118000000);
}

TEST(ChannelRecord, SplitIsKeptOnlyBelow118MHz)
{
    MemoryImage image{};
    // Counts are frequencies in 6250 Hz units: 121.5 MHz drops split, while 108.000 and 117.975
    // MHz, the two ends of the NAV band, keep it, as does 112 MHz.
    const struct { std::uint16_t count; int split; } cases[] = {
        {121500000 / 6250, 0}, {112000000 / 6250, 1}, {117975000 / 6250, 1}, {108000000 / 6250, 1},
    };
    for (const auto& c : cases) {
        putRecord(image, kAt, {0x08, 0x09, 36, 36, 36, 36, 36, 36, 36, 36,
                               static_cast<std::uint8_t>(c.count >> 8), static_cast<std::uint8_t>(c.count),
                               0x4B, 0x00});
        EXPECT_EQ(decodeRecord(image, kAt, kMemory).split, c.split) << c.count;
    }
}

TEST(ChannelRecord, EightPointThreeThreeCountsRoundTrip)
{
    MemoryImage image{};
    // AM, 8.33k step, receive and transmit in 8.33 kHz units.
    putRecord(image, kAt, {0x00, 0xA8, 36, 36, 36, 36, 36, 36, 36, 36, 0x37, 0x50, 0x00, 0x00});  // 14160
    // Under the 8.33k step, count 14160 decodes to 118000000 Hz and count 14161 to 118008333 Hz,
    // and re-encoding the latter writes count 14161 back.
    ChannelData channel = decodeRecord(image, kAt, kMemory);
    EXPECT_EQ(channel.rxHz, 118000000);
    EXPECT_DOUBLE_EQ(channel.rxMHz, 118.005);

    putRecord(image, kAt, {0x00, 0xA8, 36, 36, 36, 36, 36, 36, 36, 36, 0x37, 0x51, 0x00, 0x00});  // 14161
    channel = decodeRecord(image, kAt, kMemory);
    EXPECT_EQ(channel.rxHz, 118008333);
    EXPECT_DOUBLE_EQ(channel.rxMHz, 118.010);

    // The image is cleared so that the bytes checked next can only have come from encodeRecord.
    image.fill(0);
    encodeRecord(channel, image, kAt, kMemory);
    EXPECT_EQ(image[kAt + 10], 0x37);
    EXPECT_EQ(image[kAt + 11], 0x51);
}

TEST(ChannelRecord, SimplexEncodesATransmitCountFor118MHz)
{
    MemoryImage image{};
    ChannelData channel;
    channel.rxHz = 121500000;
    // A zero txHz on a simplex channel becomes 118 MHz both in the record and in the channel
    // passed in, so encodeRecord also updates its argument.
    channel.txHz = 0;
    encodeRecord(channel, image, kAt, kMemory);
    EXPECT_EQ(image[kAt + 12], 0x49);
    EXPECT_EQ(image[kAt + 13], 0xC0);
    EXPECT_EQ(channel.txHz, 118000000);
}

TEST(ChannelRecord, NewModeTakesTheModeDefaults)
{
    MemoryImage image{};
    // Stored as AM 8.33k with odd unit bits, at 150.000 MHz in 6250 Hz units.
    putRecord(image, kAt, {0x03, 0x61, 36, 36, 36, 36, 36, 36, 36, 36, 0x5D, 0xC0, 0, 0});
    // With these band flags 150 MHz becomes FM, and the change of mode resets steps, units and
    // split to the FM defaults, whatever the stored bits said.
    const ChannelData fm = decodeRecord(image, kAt, {RecordKind::Memory, {false, true, false}, {}});
    EXPECT_EQ(fm.mode, ModeFm);
    EXPECT_EQ(fm.rxHz, 150000000);
    EXPECT_EQ(std::tie(fm.amStep, fm.fmStep, fm.amRxUnit, fm.fmRxUnit, fm.txUnit, fm.split),
              std::make_tuple(1, 5, 0, 1, 0, 0));

    // Without Receive Expansion the same record stays AM, clamped to the top of the band.
    const ChannelData am = decodeRecord(image, kAt, kMemory);
    EXPECT_EQ(am.mode, ModeAm);
    EXPECT_EQ(am.rxHz, 136975000);
}

TEST(ChannelRecord, MemoryChannelOnAWeatherFrequencyBecomesWx)
{
    MemoryImage image{};
    const std::array<std::int32_t, 1> weather{162550000};
    putRecord(image, kAt, {0x48, 0x48, 36, 36, 36, 36, 36, 36, 36, 36, 0x65, 0x98, 0, 0});  // FM 162.550
    // With 162.55 MHz in the weather list and these band flags, a memory record on that frequency
    // decodes as WX.
    const ChannelData channel = decodeRecord(image, kAt, {RecordKind::Memory, {true, true, false}, weather});
    EXPECT_EQ(channel.mode, ModeWx);
    EXPECT_EQ(channel.rxHz, 162550000);
}

TEST(ChannelRecord, WeatherRecordKeepsModeThree)
{
    MemoryImage image{};
    putRecord(image, layout::kWeatherChannels, {0xC8, 0x48, 36, 36, 36, 36, 36, 36, 36, 36, 0x65, 0x98, 0, 0});
    // A weather record keeps its stored mode value rather than being classified by frequency.
    const ChannelData channel = decodeRecord(image, layout::kWeatherChannels, {RecordKind::Weather, {}, {}});
    EXPECT_EQ(channel.mode, 3);
    EXPECT_EQ(channel.rxHz, 162550000);
}

TEST(ChannelRecord, WeatherRecordIsEncodedWithoutClassification)
{
    MemoryImage image{};
    // WX at 100.000 MHz: far outside every band, and kept so.
    putRecord(image, layout::kWeatherChannels, {0x88, 0x48, 36, 36, 36, 36, 36, 36, 36, 36, 0x3E, 0x80, 0x49, 0xC0});
    const RecordRules weather{RecordKind::Weather, {}, {}};
    ChannelData channel = decodeRecord(image, layout::kWeatherChannels, weather);
    const MemoryImage before = image;
    // A weather record encodes back to exactly what was decoded, even at 100 MHz.
    encodeRecord(channel, image, layout::kWeatherChannels, weather);
    EXPECT_EQ(image, before);
    EXPECT_EQ(channel.rxHz, 100000000);
}

TEST(VfoSettings, AVfoOnAWeatherFrequencyStaysFmAndStoresBack)
{
    MemoryImage image{};
    putRecord(image, layout::kVfoB, {0x4D, 0x48, 36, 36, 36, 36, 36, 36, 36, 36, 0x65, 0x98, 0x5C, 0x30});  // FM 162.550
    SystemSettings system;
    system.weatherBand = 1;
    system.receiveExpansion = 1;
    VfoSettings vfo(VfoSettings::VfoB);
    // Unlike a memory record, a VFO on a weather frequency stays FM with Weather Band on.
    vfo.load(image, system);
    EXPECT_EQ(vfo.channel.mode, ModeFm);
    EXPECT_EQ(vfo.channel.rxHz, 162550000);

    const MemoryImage before = image;
    // Storing unchanged data leaves the image identical; after rxHz changes, the frequency bytes
    // of VFO B change and every byte before the VFO B offset stays as it was.
    vfo.store(image, system);
    EXPECT_EQ(image, before);
    vfo.channel.rxHz = 150000000;
    vfo.store(image, system);
    EXPECT_EQ(image[layout::kVfoB + 10], 0x5D);
    EXPECT_EQ(image[layout::kVfoB + 11], 0xC0);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + layout::kVfoB, before.begin()));
}

TEST(ChannelRecord, EncodeKeepsBitsThatCarryNoField)
{
    MemoryImage image{};
    // The 0x30 bits of the first byte and the 0x10 bit of the second byte carry no field, and the
    // re-encode must keep them.
    putRecord(image, kAt, {0x38, 0x18, 36, 36, 36, 36, 36, 36, 36, 36, 0x49, 0xC0, 0x49, 0xC0});
    ChannelData channel = decodeRecord(image, kAt, kMemory);
    const MemoryImage before = image;
    encodeRecord(channel, image, kAt, kMemory);
    EXPECT_EQ(image, before);
    EXPECT_EQ(image[kAt] & 0x30, 0x30);
    EXPECT_EQ(image[kAt + 1] & 0x10, 0x10);
}

TEST(ChannelRecord, StepUnitsFollowTheStep)
{
    ChannelData channel;
    channel.amStep = AmStep833;
    applyAmStepUnits(channel);
    EXPECT_EQ(std::tie(channel.amRxUnit, channel.txUnit), std::make_tuple(1, 1));
    channel.amStep = AmStep25;
    applyAmStepUnits(channel);
    EXPECT_EQ(std::tie(channel.amRxUnit, channel.txUnit), std::make_tuple(0, 0));

    // FM steps 2, 5 and 6 use receive unit 1 and the others use 0.
    const std::array<int, 7> fmUnits{0, 0, 1, 0, 0, 1, 1};
    for (int step = 0; step < 7; ++step) {
        channel.fmStep = step;
        applyFmStepUnits(channel);
        EXPECT_EQ(channel.fmRxUnit, fmUnits[step]) << step;
    }
}

TEST(TagCode, DisplayAndRadioCodesMapBothWays)
{
    // Codes 0 to 35 run from '0' to 'Z'; 48 is '_', and 49 has no character at all.
    EXPECT_EQ(tagCodeToChar(0), '0');
    EXPECT_EQ(tagCodeToChar(35), 'Z');
    EXPECT_EQ(tagCodeToChar(37), '(');
    EXPECT_EQ(tagCodeToChar(44), ' ');
    EXPECT_EQ(tagCodeToChar(48), '_');
    EXPECT_EQ(tagCodeToChar(49), '\0');
    EXPECT_EQ(tagCharToCode('_'), 48);
    EXPECT_EQ(tagCharToCode(':'), 46);
    EXPECT_EQ(tagCharToCode('a'), kTagUnknownCode);
    // The round trip holds for every code except 43 to 45, which display as a space, while a space
    // encodes as 36, as encodeTag below shows.
    for (std::uint8_t code = 0; code <= 48; ++code) {
        if (code >= 43 && code <= 45)
            continue;  // shown as spaces
        EXPECT_EQ(tagCharToCode(tagCodeToChar(code)), code) << int(code);
    }
}

TEST(TagCode, DisplayEndsAtTheFirstCodeWithoutACharacter)
{
    // Display stops at the first code without a character, so 64 ends the TAG after "AB", and
    // codes 43 to 45 each show as a space.
    EXPECT_EQ(decodeTag({10, 11, 64, 12, 36, 36, 36, 36}), "AB");
    EXPECT_EQ(decodeTag({10, 43, 44, 45, 36, 36, 36, 48}), "A      _");
}

TEST(TagCode, SpacesKeepStoredCodesFrom90To127)
{
    using Codes = std::array<std::uint8_t, kTagLength>;
    // A blank in the new TAG keeps a stored code from 90 to 127 and otherwise becomes 36, so 128,
    // 89 and 43 are replaced. Short text is padded, and a stored 100 under the padding survives.
    EXPECT_EQ(encodeTag("ABC     ", Codes{}), (Codes{10, 11, 12, 36, 36, 36, 36, 36}));
    EXPECT_EQ(encodeTag("ABC     ", Codes{0, 0, 0, 90, 127, 128, 89, 43}),
              (Codes{10, 11, 12, 90, 127, 36, 36, 36}));
    EXPECT_EQ(encodeTag("AB", Codes{0, 0, 100, 0, 0, 0, 0, 0}), (Codes{10, 11, 100, 36, 36, 36, 36, 36}));
}

} // namespace
} // namespace kt57
