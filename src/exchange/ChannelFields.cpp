/*
 * Formats and parses the channel values that the CSV export and import share: channel names from
 * group and position, TAG trimming, MHz text to and from whole hertz, and the step as kHz text.
 * The step tables are indexed by a channel's amStep or fmStep, so they must stay in step-index
 * order.
 */
#include "ChannelFields.h"

#include "model/ChannelTable.h"
#include "model/TextFormat.h"

#include <array>
#include <cctype>

namespace kt57 {
namespace {

constexpr std::array<const char*, kGroupCount> kShortGroupNames{"MR", "BOOK", "WEATHER"};
constexpr std::array<const char*, 2> kAmStepKhz{"8.33", "25.00"};
constexpr std::array<const char*, 7> kFmStepKhz{"5.00", "10.00", "12.50", "15.00",
                                                "20.00", "25.00", "50.00"};
constexpr std::int32_t kLargestMhz = 2000;
constexpr int kHzDigits = 6;

template <std::size_t N>
std::string stepOf(const std::array<const char*, N>& steps, int step)
{
    // An index outside the table, a negative one included, yields an empty string and no array
    // read.
    return step >= 0 && step < static_cast<int>(N) ? steps[static_cast<std::size_t>(step)] : "";
}

} // namespace

std::string channelName(int index)
{
    // An index whose group is kGroupCount or beyond is named by its 1-based absolute number: index
    // 299 gives "channel 300".
    const int group = ChannelTable::groupOfIndex(index);
    if (group >= kGroupCount)
        return printfText("channel %d", index + 1);
    return printfText("%s %d", kShortGroupNames[static_cast<std::size_t>(group)],
                      ChannelTable::numberInGroup(index));
}

std::string withoutTrailingBlanks(std::string text)
{
    // When the text is all blanks, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole
    // string is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string mhzText(std::int32_t hz)
{
    const char* sign = hz < 0 ? "-" : "";
    // The magnitude is taken as long so that the sign is printed once: -1500000 gives "-1.500000".
    const long magnitude = hz < 0 ? -static_cast<long>(hz) : hz;
    return printfText("%s%ld.%06ld", sign, magnitude / 1000000, magnitude % 1000000);
}

std::optional<std::int32_t> hzFromMhzText(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        for (char c : digits)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    // The whole part needs one to four digits and the fraction takes up to six; a missing point
    // leaves the fraction empty, so "162" and "118." pass while ".5" fails.
    if (whole.empty() || whole.size() > 4 || fraction.size() > kHzDigits || !allDigits(whole) ||
        !allDigits(fraction))
        return std::nullopt;
    std::int32_t mhz = 0;
    for (char c : whole)
        mhz = mhz * 10 + (c - '0');
    std::int32_t hz = 0;
    // The fraction is padded on the right to six digits: "118.5" gives 500000 Hz, and with 118 MHz
    // that makes 118500000.
    for (int digit = 0; digit < kHzDigits; ++digit)
        hz = hz * 10 + (digit < static_cast<int>(fraction.size()) ? fraction[static_cast<std::size_t>(digit)] - '0' : 0);
    // This check comes before the multiplication, so 9999 never reaches mhz * 1000000; the largest
    // text accepted, 2000.999999, still fits in int32.
    if (mhz > kLargestMhz)
        return std::nullopt;
    return mhz * 1000000 + hz;
}

std::string stepText(const ChannelData& channel)
{
    switch (channel.mode) {
    case ModeAm:
        return stepOf(kAmStepKhz, channel.amStep);
    case ModeFm:
        return stepOf(kFmStepKhz, channel.fmStep);
    default:
        return "25.00";
    }
}

} // namespace kt57
