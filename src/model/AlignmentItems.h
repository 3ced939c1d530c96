#pragma once
// The 16 adjustment items of the Alignment dialog: where each one lives in the radio's
// adjustment memory and in the image, its range, and how the technician sets it. Adjustment
// words 35..46 are mirrored in the image: word W occupies bytes 70 + 2 * (W - 35) and the next.

#include "ChannelTable.h"
#include "MemoryImage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt57 {

inline constexpr int kAlignItemCount = 16;

enum class AlignAction {
    Measure,  // the radio's live reading becomes the value
    Angle,    // the live angle reading is shown; nothing is written
    Slider,   // set live with the value slider
    Typed,    // typed into an edit
};

// Which part of its 16-bit adjustment word an item occupies.
enum class WordPart { None, FirstByte, SecondByte, FirstByteLowNibble, FirstByteHighNibble, SecondByteLowNibble };

struct AlignItem {
    const char* label;
    int valueId;          // the control showing the value, or the value edit of a typed item
    int adjustId;         // the ADJ button; 0 for a typed item
    AlignAction action;
    std::uint16_t word;   // adjustment word; 0 for none
    WordPart part;
    int minimum;
    int maximum;
    bool inImage;         // the value is kept in the image, in the word's mirror
    bool hidden;          // hidden and disabled in the dialog
    std::uint8_t liveCommand = 0;  // slider items: the command that sets the level live
    bool transmits = false;        // slider items that key the transmitter while they run
    int readingByte = 0;           // measured items: the byte of the live readings taken
    std::uint16_t tuningWord = 0;  // items 10 and 11: the first of the two words of the tuning point
};

extern const std::array<AlignItem, kAlignItemCount> kAlignItems;

// Items of the AM and of the FM squelch rows, enabled by the shown channel's mode.
inline constexpr std::array<int, 3> kAmRowItems{0, 1, 12};
inline constexpr std::array<int, 3> kFmRowItems{2, 3, 13};
// The items whose tuning point is kept: 10 and 11, the tuning point's place in the image.
inline constexpr int kTuningItemFirst = 10;
inline constexpr int kTuningItemCount = 2;

// The values the Alignment dialog works on: one per item, and the 32-bit tuning points of
// items 10 and 11 (the receive frequency / 10 where their level was set).
struct AlignValues {
    std::array<int, kAlignItemCount> values{};
    std::array<std::uint32_t, kTuningItemCount> tuningPoints{};

    // Items 0..6, 10..13 and the tuning points from bytes 70..93; the others start at 0.
    void load(const MemoryImage& image);
    // The reverse; the items without a place in the image and bytes 78..81, 86 and 92 are left alone.
    void store(MemoryImage& image) const;
};

// `word` with the item's part replaced by `value`, every other bit kept.
std::uint16_t replaceWordPart(std::uint16_t word, WordPart part, int value);

// A value text read as the dialog reads it: leading blanks, an optional sign and the leading
// digits; no digits give 0. Values too large to hold saturate.
long long leadingInteger(std::string_view text);
// `value` clamped into the item's range.
int clampToItem(int item, long long value);
// "%d" of the value, or "Error" while the radio is unavailable.
std::string alignValueText(int value, bool unavailable);

// A channel the dialog can tune the radio to: an MR GROUP channel in use whose mode is not WX.
bool isUsableAlignChannel(const ChannelData& channel);
// The absolute indexes (0..149) of the usable MR GROUP channels, in order: the dialog's list.
std::vector<int> usableAlignChannels(const ChannelTable& table);
// The list's text for absolute index `index`: "%2d" of the channel number.
std::string alignChannelNumberText(int index);

// What the dialog shows of the channel: band, steps, frequencies and split.
struct AlignChannelTexts {
    std::string band;
    std::string amStep;
    std::string fmStep;
    std::string rxFrequency;
    std::string txFrequency;
    std::string split;
};
// Every text is "Error" while the radio is unavailable.
AlignChannelTexts alignChannelTexts(const ChannelData& channel, bool unavailable);

} // namespace kt57
