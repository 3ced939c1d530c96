/*
 * Converts between the 14-byte channel records of a memory image and ChannelData, and keeps a
 * channel's mode, steps, unit bits and frequencies consistent when any of them changes.
 * decodeRecord reads the two flag bytes, the tag and two big-endian frequency counts, repairs
 * blank records, then classifies and clamps. encodeRecord rounds again and writes the same fields
 * back. The choose and enter functions are the edit paths: each sets one field, updates the unit
 * bits that follow it, and rounds the frequencies again through classifyReceive and clampTransmit.
 */
#include "ChannelRecord.h"

#include "TagCode.h"

#include <algorithm>

namespace kt57 {

namespace {

// The receive frequency given to a record whose count has a zero high byte.
constexpr std::int32_t kBlankRecordHz = 118000000;
// A receive count of all ones marks a blank record.
constexpr std::uint16_t kBlankCount = 0xFFFF;
constexpr std::uint16_t k118MHzCount = 0x49C0;  // 118.000 MHz in 6250 Hz units

// Offsets inside a record.
constexpr std::size_t kFlags0 = 0;
constexpr std::size_t kFlags1 = 1;
constexpr std::size_t kTag = 2;
constexpr std::size_t kRxCount = 10;
constexpr std::size_t kTxCount = 12;

// Counts are stored high byte first: the bytes 0x49 and 0xC0 read as 0x49C0.
std::uint16_t readCount(const MemoryImage& image, std::size_t at)
{
    return static_cast<std::uint16_t>(image[at] << 8 | image[at + 1]);
}

void writeCount(MemoryImage& image, std::size_t at, std::int32_t count)
{
    image[at] = static_cast<std::uint8_t>(count >> 8);
    image[at + 1] = static_cast<std::uint8_t>(count);
}

// Hertz of a count in the unit that `mode` and `unitBit` choose; 8.33 kHz units truncate.
// Transmit counts always count in the AM units.
std::int32_t countToHz(std::int32_t count, int mode, int unitBit)
{
    // In 8.33 kHz units, count 3 is exactly 25000 Hz and count 4 truncates to 33333 Hz.
    if (mode == ModeAm && unitBit == 1)
        return count * 25000 / 3;
    if (mode == ModeFm && unitBit == 0)
        return count * 5000;
    return count * 6250;
}

std::int32_t hzToCount(std::int32_t hz, int mode, int unitBit)
{
    // This is the inverse of countToHz. 33333 Hz gives 1*3 + 8333/8330 = 4. 118000000 Hz in 6250
    // Hz units gives 18880 (0x49C0).
    if (mode == ModeAm && unitBit == 1)
        return (hz / 25000) * 3 + (hz % 25000) / 8330;
    if (mode == ModeFm && unitBit == 0)
        return hz / 5000;
    return hz / 6250;
}

// The WEATHER frequencies a receive frequency may match: none for a VFO.
std::span<const std::int32_t> weatherCandidates(const RecordRules& rules)
{
    // Empty for a VFO, so classification can never make a VFO WX.
    return rules.kind == RecordKind::Vfo ? std::span<const std::int32_t>{} : rules.weatherHz;
}

int receiveUnitBit(const ChannelData& channel)
{
    // FM reads fmRxUnit; every other mode reads amRxUnit.
    return channel.mode == ModeFm ? channel.fmRxUnit : channel.amRxUnit;
}

void replaceBlankRecord(MemoryImage& image, std::size_t offset)
{
    // The blank record becomes a copy of the VFO A record, then gets a fixed second flag byte and
    // 118.000 MHz for both counts, so the decode that follows sees a usable record.
    std::copy_n(image.begin() + layout::kVfoA, layout::kRecordSize, image.begin() + offset);
    image[offset + kFlags1] = 0x48;
    writeCount(image, offset + kRxCount, k118MHzCount);
    writeCount(image, offset + kTxCount, k118MHzCount);
}

void setReceive(ChannelData& channel, const RoundedFrequency& frequency)
{
    channel.rxHz = frequency.hz;
    channel.rxMHz = frequency.displayMHz;
}

} // namespace

void applyAmStepUnits(ChannelData& channel)
{
    // Only the 8.33 kHz AM step switches to 8.33 kHz units, for receive and transmit together.
    const int unit833 = channel.amStep == AmStep833 ? 1 : 0;
    channel.amRxUnit = unit833;
    channel.txUnit = unit833;
}

void applyFmStepUnits(ChannelData& channel)
{
    // "5k", "10k", "15k" and "20k" count in 5000 Hz units, the others in 6250 Hz units.
    static constexpr int units[] = {0, 0, 1, 0, 0, 1, 1};
    // The clamp keeps out-of-range step values inside the table: a stored 7 uses entry 6.
    channel.fmRxUnit = units[std::clamp(channel.fmStep, 0, 6)];
}

void applyModeDefaults(ChannelData& channel, const RecordRules& rules)
{
    // A new mode resets both steps, the unit bits and split. The receive frequency is rounded for
    // AM and FM only, so a WX channel keeps its frequency as classified.
    channel.amStep = AmStep25;
    channel.fmStep = 5;
    channel.amRxUnit = 0;
    channel.fmRxUnit = 1;
    channel.txUnit = 0;
    channel.split = 0;
    if (channel.mode == ModeAm || channel.mode == ModeFm)
        roundChannelReceive(channel, rules);
}

void classifyChannel(ChannelData& channel, const RecordRules& rules)
{
    const ClassifiedFrequency result =
        classifyReceive(channel.rxHz, channel.amStep, channel.fmStep, rules.band, weatherCandidates(rules));
    setReceive(channel, result.frequency);
    // Defaults apply only on a change of mode, so a channel that stays AM or FM keeps its steps.
    if (result.mode != channel.mode) {
        channel.mode = result.mode;
        applyModeDefaults(channel, rules);
    }
}

void roundChannelReceive(ChannelData& channel, const RecordRules& rules)
{
    setReceive(channel, classifyReceive(channel.rxHz, channel.amStep, channel.fmStep, rules.band,
                                        weatherCandidates(rules)).frequency);
}

void clampChannelTransmit(ChannelData& channel, const BandRules& band)
{
    const RoundedFrequency tx = clampTransmit(channel.txHz, channel.amStep, band);
    channel.txHz = tx.hz;
    channel.txMHz = tx.displayMHz;
}

void chooseAmStep(ChannelData& channel, int amStep, const RecordRules& rules)
{
    channel.amStep = amStep;
    applyAmStepUnits(channel);
    // The units are set first, then the receive frequency is rounded onto the new step's grid.
    roundChannelReceive(channel, rules);
    if (channel.split == 1)
        clampChannelTransmit(channel, rules.band);
}

void chooseFmStep(ChannelData& channel, int fmStep, const RecordRules& rules)
{
    channel.fmStep = fmStep;
    applyFmStepUnits(channel);
    roundChannelReceive(channel, rules);
}

void enterTransmitFrequency(ChannelData& channel, std::string_view text, const BandRules& band)
{
    // The transmit unit is taken from the receive AM unit before the text is read, so an 8.33 kHz
    // channel also counts its transmit frequency in 8.33 kHz units.
    channel.txUnit = channel.amRxUnit;
    channel.txHz = mhzTextToHz(text);
    clampChannelTransmit(channel, band);
}

ChannelData decodeRecord(MemoryImage& image, std::size_t offset, const RecordRules& rules)
{
    // VFO records are never replaced. The count is tested before any field is read, because the
    // repair rewrites the record's bytes.
    if (rules.kind != RecordKind::Vfo && readCount(image, offset + kRxCount) == kBlankCount)
        replaceBlankRecord(image, offset);

    const std::size_t f0 = offset + kFlags0;
    const std::size_t f1 = offset + kFlags1;
    ChannelData channel;
    channel.mode = readBits(image, f0, 6, 2);
    channel.amStep = readBits(image, f0, 3, 1);
    channel.fmStep = readBits(image, f0, 0, 3);
    channel.amRxUnit = readBits(image, f1, 7, 1);
    channel.fmRxUnit = readBits(image, f1, 6, 1);
    channel.txUnit = readBits(image, f1, 5, 1);
    channel.clockShift = readBits(image, f1, 3, 1);
    channel.tagDisplay = readBits(image, f1, 2, 1);
    channel.skip = readBits(image, f1, 1, 1);
    channel.split = readBits(image, f1, 0, 1);
    std::copy_n(image.begin() + offset + kTag, kTagLength, channel.tagRaw.begin());
    channel.tag = decodeTag(channel.tagRaw);

    // A zero high byte is read as 118 MHz rather than converted.
    channel.rxHz = image[offset + kRxCount] == 0
                       ? kBlankRecordHz
                       : countToHz(readCount(image, offset + kRxCount), channel.mode, receiveUnitBit(channel));
    // Without split the transmit frequency is 0. With split, a zero high byte means the same as
    // receive; otherwise the count is read in AM units with the record's transmit unit bit.
    if (channel.split != 1)
        channel.txHz = 0;
    else if (image[offset + kTxCount] == 0)
        channel.txHz = channel.rxHz;
    else
        channel.txHz = countToHz(readCount(image, offset + kTxCount), ModeAm, channel.txUnit);
    channel.rxMHz = displayMHz(channel.rxHz);
    channel.txMHz = displayMHz(channel.txHz);

    // WEATHER records keep their stored mode and frequency; other records may change mode here and
    // take the defaults.
    if (rules.kind != RecordKind::Weather)
        classifyChannel(channel, rules);
    // Split survives only on receive frequencies from 108.000 to 117.975 MHz and never on WX; for
    // example, a record at 121.5 MHz loses it.
    if (!inSplitRange(channel.rxHz) || channel.mode == ModeWx)
        channel.split = 0;
    clampChannelTransmit(channel, rules.band);
    return channel;
}

void encodeRecord(ChannelData& channel, MemoryImage& image, std::size_t offset, const RecordRules& rules)
{
    // Rounding before writing makes the stored counts fall on the step grid. WEATHER records are
    // written as they are, apart from the transmit clamp.
    if (rules.kind != RecordKind::Weather)
        roundChannelReceive(channel, rules);
    clampChannelTransmit(channel, rules.band);

    const std::size_t f0 = offset + kFlags0;
    const std::size_t f1 = offset + kFlags1;
    writeBits(image, f0, 6, 2, channel.mode);
    writeBits(image, f0, 3, 1, channel.amStep);
    writeBits(image, f0, 0, 3, channel.fmStep);
    writeBits(image, f1, 7, 1, channel.amRxUnit);
    writeBits(image, f1, 6, 1, channel.fmRxUnit);
    writeBits(image, f1, 5, 1, channel.txUnit);
    writeBits(image, f1, 3, 1, channel.clockShift);
    writeBits(image, f1, 2, 1, channel.tagDisplay);
    writeBits(image, f1, 1, 1, channel.skip);
    writeBits(image, f1, 0, 1, channel.split);

    // encodeTag receives both the tag text and the raw tag bytes read at decode.
    const auto codes = encodeTag(channel.tag, channel.tagRaw);
    std::copy(codes.begin(), codes.end(), image.begin() + offset + kTag);

    writeCount(image, offset + kRxCount, hzToCount(channel.rxHz, channel.mode, receiveUnitBit(channel)));
    writeCount(image, offset + kTxCount, hzToCount(channel.txHz, channel.mode, channel.txUnit));
}

} // namespace kt57
