/*
 * Maps the alignment items to bytes of the memory image and formats alignment values and channels
 * for display. Each item names a word, counted from word 35 at layout::kAlignment, and the byte or
 * nibble of that word it uses. load() reads those parts into AlignValues, and store() writes them
 * back together with the 32-bit tuning points. The remaining helpers parse typed numbers, clamp
 * them to an item's range and build the texts shown for values and channels.
 */
#include "AlignmentItems.h"

#include "ImageLayout.h"
#include "Strings.h"
#include "TextFormat.h"
#include "ValueNames.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace kt57 {

namespace {

constexpr std::uint16_t kFirstImageWord = 35;
constexpr int kMrChannelCount = kGroupSize[GroupMr];

using A = AlignAction;
using P = WordPart;

bool inSecondByte(WordPart part)
{
    return part == P::SecondByte || part == P::SecondByteLowNibble;
}

std::size_t wordOffset(std::uint16_t word)
{
    // Each word is two bytes: word 35 is at kAlignment, and word 40 is at kAlignment + 10.
    return layout::kAlignment + 2u * (word - kFirstImageWord);
}

// The image byte holding the item's value.
std::size_t imageByte(const AlignItem& item)
{
    // Second-byte parts take the word's second byte; for example, word 37's second byte is
    // kAlignment + 5.
    return wordOffset(item.word) + (inSecondByte(item.part) ? 1 : 0);
}

std::uint32_t readBigEndian32(const MemoryImage& image, std::size_t offset)
{
    // The most significant byte comes first: bytes 12 34 56 78 read as 0x12345678.
    return std::uint32_t{image[offset]} << 24 | std::uint32_t{image[offset + 1]} << 16 |
           std::uint32_t{image[offset + 2]} << 8 | image[offset + 3];
}

void writeBigEndian32(MemoryImage& image, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        image[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

} // namespace

const std::array<AlignItem, kAlignItemCount> kAlignItems{{
    {"Threshold Squelch Lv.", 2850, 5525, A::Measure, 35, P::FirstByte,  0, 255, true,  false, 0, false, 3},
    {"Tight Squelch Lv.",     2851, 5526, A::Measure, 35, P::SecondByte, 0, 255, true,  false, 0, false, 3},
    {"Threshold Squelch Lv.", 2852, 5527, A::Measure, 36, P::FirstByte,  0, 255, true,  false, 0, false, 3},
    {"Tight Squelch Lv.",     2853, 5528, A::Measure, 36, P::SecondByte, 0, 255, true,  false, 0, false, 3},
    {"TX Power Level",        2854, 5529, A::Slider,  37, P::SecondByte, 0, 255, true,  false, '2', true},
    {"Mod Level",             2855, 5530, A::Slider,  38, P::FirstByte,  0, 255, true,  false, '3', true},
    {"Reference Tune Lv.",    2856, 5531, A::Slider,  38, P::SecondByte, 0, 255, true,  false, '7', true},
    {"VOR Level",             2857, 5532, A::Measure, 39, P::FirstByte,  0, 255, false, true,  0, false, 0},
    {"VOR Angle",             2858, 5533, A::Angle,    0, P::None,    -128, 127, false, true},
    {"Sidetone Level",        2859, 5534, A::Slider,  40, P::SecondByte, 0, 255, false, true,  '9', true},
    {"RX Tune Level(Low)",    2860, 5535, A::Slider,  43, P::SecondByte, 0, 255, true,  false, ':', false, 0, 41},
    {"RX Tune Level(High)",   2861, 5536, A::Slider,  46, P::SecondByte, 0, 255, true,  false, ':', false, 0, 44},
    {"Squelch Hyst. Lv.",     5571,    0, A::Typed,   37, P::FirstByteLowNibble,  0, 15, true,  false},
    {"Squelch Hyst. Lv.",     5572,    0, A::Typed,   37, P::FirstByteHighNibble, 0, 15, true,  false},
    {"VOR Hysteresis Level",  5573,    0, A::Typed,   39, P::SecondByteLowNibble, 0, 15, false, true},
    {"VOR Degree Adjustment", 5574,    0, A::Typed,   40, P::FirstByte, -15, 15, false, true},
}};

void AlignValues::load(const MemoryImage& image)
{
    // Items not in the image read as 0.
    values.fill(0);
    for (int i = 0; i < kAlignItemCount; ++i) {
        const AlignItem& item = kAlignItems[i];
        if (!item.inImage)
            continue;
        const std::uint8_t byte = image[imageByte(item)];
        switch (item.part) {
        case P::FirstByteLowNibble:
        case P::SecondByteLowNibble:
            // Example: byte 0xA7 gives 7 for a low-nibble part and 10 for the high nibble.
            values[i] = byte & 0x0F;
            break;
        case P::FirstByteHighNibble:
            values[i] = byte >> 4;
            break;
        default:
            values[i] = byte;
            break;
        }
    }
    for (int t = 0; t < kTuningItemCount; ++t)
        tuningPoints[t] = readBigEndian32(image, wordOffset(kAlignItems[kTuningItemFirst + t].tuningWord));
}

void AlignValues::store(MemoryImage& image) const
{
    for (int i = 0; i < kAlignItemCount; ++i) {
        const AlignItem& item = kAlignItems[i];
        if (!item.inImage)
            continue;
        // The item's byte taken as both halves of a word, so the word's part rules apply.
        std::uint8_t& byte = image[imageByte(item)];
        // Example: for a high-nibble item with byte 0xA7 and value 3, word 0xA7A7 becomes 0x37A7,
        // and its first byte, 0x37, is stored, which keeps the low nibble 7.
        const std::uint16_t word = replaceWordPart(static_cast<std::uint16_t>(byte << 8 | byte), item.part, values[i]);
        byte = static_cast<std::uint8_t>(inSecondByte(item.part) ? word : word >> 8);
    }
    for (int t = 0; t < kTuningItemCount; ++t)
        writeBigEndian32(image, wordOffset(kAlignItems[kTuningItemFirst + t].tuningWord), tuningPoints[t]);
}

std::uint16_t replaceWordPart(std::uint16_t word, WordPart part, int value)
{
    // Values are cut to 8 or 4 bits, so -5 as a byte is 0xFB; None leaves the word as it is.
    const auto byte = static_cast<std::uint16_t>(value & 0xFF);
    const auto nibble = static_cast<std::uint16_t>(value & 0x0F);
    switch (part) {
    case P::None:
        return word;
    case P::FirstByte:
        return static_cast<std::uint16_t>((word & 0x00FF) | byte << 8);
    case P::SecondByte:
        return static_cast<std::uint16_t>((word & 0xFF00) | byte);
    case P::FirstByteLowNibble:
        // The first byte's low nibble is bits 8..11, and its high nibble is bits 12..15.
        return static_cast<std::uint16_t>((word & 0xF0FF) | nibble << 8);
    case P::FirstByteHighNibble:
        return static_cast<std::uint16_t>((word & 0x0FFF) | nibble << 12);
    case P::SecondByteLowNibble:
        return static_cast<std::uint16_t>((word & 0xFFF0) | nibble);
    }
    return word;
}

long long leadingInteger(std::string_view text)
{
    constexpr long long kLimit = std::numeric_limits<int>::max();
    std::size_t i = 0;
    // Parses like atoi: skips leading whitespace, takes one sign and then digits, and stops at the
    // first other character.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    return negative ? -value : value;
}

int clampToItem(int item, long long value)
{
    const AlignItem& entry = kAlignItems[item];
    // Example: for an item with range -15..15, 40 becomes 15.
    return static_cast<int>(std::clamp<long long>(value, entry.minimum, entry.maximum));
}

std::string alignValueText(int value, bool unavailable)
{
    return unavailable ? std::string(stringText(str::AlignValueError)) : std::to_string(value);
}

bool isUsableAlignChannel(const ChannelData& channel)
{
    return channel.empty == 0 && channel.mode != ModeWx;
}

std::vector<int> usableAlignChannels(const ChannelTable& table)
{
    std::vector<int> channels;
    // Only the MR group's entries are scanned, and the numbers returned are their 0-based table
    // indexes.
    for (int index = 0; index < kMrChannelCount; ++index)
        if (isUsableAlignChannel(table.entries[index]))
            channels.push_back(index);
    return channels;
}

std::string alignChannelNumberText(int index)
{
    // Index 0 shows as " 1", and index 11 as "12".
    return printfText("%2d", index + 1);
}

AlignChannelTexts alignChannelTexts(const ChannelData& channel, bool unavailable)
{
    if (unavailable) {
        const std::string error(stringText(str::AlignValueError));
        // When values are unavailable, all six texts show the error text.
        return {error, error, error, error, error, error};
    }
    AlignChannelTexts texts;
    texts.band = valueName(kChannelModeNames, channel.mode);
    // A step is shown only for its own mode, and the other step reads "---".
    texts.amStep = channel.mode == ModeAm ? valueName(kAmStepNames, channel.amStep) : "---";
    texts.fmStep = channel.mode == ModeFm ? valueName(kFmStepNames, channel.fmStep) : "---";
    texts.rxFrequency = printfText("%7.3f", channel.rxMHz);
    // Without split, the TX frequency shows "---.---".
    texts.txFrequency = channel.split ? printfText("%3.6f", channel.txMHz) : "---.---";
    texts.split = valueName(kSplitNames, channel.split);
    return texts;
}

} // namespace kt57
