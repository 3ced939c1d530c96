/*
 * Turns typed text or a double in MHz into whole hertz by way of decimal digits, then classifies,
 * clamps and rounds against band limits that BandRules moves. classifyReceive first picks the mode
 * and clamps hz, then rounds it, with roundTo833 for 8.33 kHz AM and roundToGrid otherwise.
 * clampTransmit does the same for the transmit band. Text that cannot be read lands on
 * kTextOutOfRangeHz, so the later clamps move it to a band edge.
 */
#include "Frequency.h"

#include "ChannelData.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace kt57 {

namespace {

constexpr std::int32_t kAmLowHz = 108000000;
constexpr std::int32_t kAmHighHz = 136975000;
constexpr std::int32_t kAmHighExpandedHz = 143975000;
constexpr std::int32_t kFmLowHz = 144000000;
constexpr std::int32_t kFmHighHz = 165000000;
constexpr std::int32_t kTxLowHz = 118000000;
constexpr std::int32_t kAmGridHz = 25000;
constexpr std::int32_t kChannelSpacing833 = 8330;  // the spacing the channel names are counted in

// Reads the leading decimal digits of `digits` into hertz; anything too large clamps out of range.
std::int32_t readDigits(std::string_view digits)
{
    std::int64_t value = 0;
    // Leading blanks and tabs are skipped; the first non-digit ends the number, so text without
    // digits reads as 0.
    digits.remove_prefix(std::min(digits.find_first_not_of(" \t"), digits.size()));
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Stopping at kTextOutOfRangeHz keeps the 64-bit sum from overflowing and the result
        // within int32.
        if (value >= kTextOutOfRangeHz)
            return kTextOutOfRangeHz;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t transmitHighHz(const BandRules& rules)
{
    // The expanded top applies only when both expansions are set.
    return rules.receiveExpansion && rules.txExpansion ? kAmHighExpandedHz : kAmHighHz;
}

} // namespace

BandRules bandRules(const SystemSettings& system)
{
    return {system.weatherBand != 0, system.receiveExpansion != 0, system.txExpansion != 0};
}

double displayMHz(std::int32_t hz)
{
    // Integer division drops the sub-kilohertz part first: 118008333 Hz gives 118008 / 1000.0 =
    // 118.008.
    return (hz / 1000) / 1000.0;
}

std::int32_t mhzTextToHz(std::string_view text)
{
    // Blanks around the number (the entry box and a paste let them through) are no part of it;
    // read with them, " 121.5" would land on the band's top and "121.5 " on 1.215 MHz.
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view{} : text.substr(first);
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    // No point among four characters means four or more integer digits, beyond any band: "1000.0"
    // is refused, "118" passes.
    if (text.size() >= 4 && text.substr(0, 4).find('.') == std::string_view::npos)
        return kTextOutOfRangeHz;
    std::string digits(text);
    std::size_t point = digits.find('.');
    std::size_t decimals = 0;
    if (point == std::string::npos) {
        point = digits.size();
    } else {
        digits.erase(point, 1);
        // For example, "118.5" has its point at 3, so digits "1185" and decimals 1; padding gives
        // "118500000", which is 118500000 Hz. "118.0083333" is cut to "118008333".
        decimals = digits.size() - point;
    }
    // Exactly six digits after the point: more would be sub-hertz and are cut.
    if (decimals > 6)
        digits.resize(point + 6);
    else
        digits.append(6 - decimals, '0');
    return readDigits(digits);
}

std::int32_t mhzToHz(double mhz)
{
    // Six decimals, rounded, whatever the user's locale says a decimal point looks like.
    char text[64];
    // On failure the text stays empty, finds no point, and reads as out of range.
    const auto [end, error] = std::to_chars(text, text + sizeof text, mhz, std::chars_format::fixed, 6);
    std::string digits(text, error == std::errc{} ? end : text);
    const std::size_t point = digits.find('.');
    // A point at index 4 or later means four or more integer digits, the same limit as in
    // mhzTextToHz.
    if (point == std::string::npos || point >= 4)
        return kTextOutOfRangeHz;
    digits.erase(point, 1);
    return readDigits(digits);
}

std::int32_t fmGridStep(int fmStep)
{
    // An index outside 0..6 is clamped to the nearer end rather than read past the table.
    static constexpr std::int32_t steps[] = {5000, 10000, 12500, 5000, 10000, 25000, 50000};
    return steps[std::clamp(fmStep, 0, 6)];
}

RoundedFrequency roundTo833(std::int32_t hz)
{
    // n = hz * 3 / 25000 rounded half up; the channel is n * 25000 / 3, truncated.
    const std::int64_t n = (std::int64_t{hz} * 6 + kAmGridHz) / (2 * kAmGridHz);
    const auto rounded = static_cast<std::int32_t>(n * kAmGridHz / 3);
    // The channel name counts 5 kHz names through each 25 kHz block: 118.000000 is "118.005",
    // 118.008333 "118.010", 118.016666 "118.015".
    const std::int32_t nameHz = (rounded / kAmGridHz) * kAmGridHz
                                + ((rounded % kAmGridHz) / kChannelSpacing833 + 1) * 5000;
    return {rounded, (nameHz / 1000) / 1000.0};
}

RoundedFrequency roundToGrid(std::int32_t hz, std::int32_t step)
{
    // Half up: 118012500 Hz with step 25000 gives (236025000 + 25000) / 50000 = 4721, which is
    // 118025000.
    const std::int64_t n = (std::int64_t{hz} * 2 + step) / (std::int64_t{step} * 2);
    const auto rounded = static_cast<std::int32_t>(n * step);
    return {rounded, displayMHz(rounded)};
}

ClassifiedFrequency classifyReceive(std::int32_t hz, int amStep, int fmStep, const BandRules& rules,
                                    std::span<const std::int32_t> weatherHz)
{
    ClassifiedFrequency result;
    // WEATHER frequencies are matched exactly and kept as they stand, before any band check.
    if (rules.weatherBand && std::find(weatherHz.begin(), weatherHz.end(), hz) != weatherHz.end()) {
        result.mode = ModeWx;
    } else if (hz < kAmLowHz) {
        hz = kAmLowHz;
        result.mode = ModeAm;
    } else if (!rules.receiveExpansion) {
        hz = std::min(hz, kAmHighHz);
        result.mode = ModeAm;
    } else if (hz <= kAmHighExpandedHz) {
        result.mode = ModeAm;
    } else if (hz < kFmLowHz) {
        hz = kAmHighExpandedHz;
        result.mode = ModeAm;
    } else {
        hz = std::min(hz, kFmHighHz);
        result.mode = ModeFm;
    }

    // Only a WX match can leave 0 here, since every other branch puts hz at 108 MHz or above.
    if (hz == 0) {
        result.frequency = {0, 0.0};
    } else if (result.mode == ModeAm && amStep == AmStep833) {
        result.frequency = roundTo833(hz);
    } else {
        // WX frequencies and AM on the 25 kHz step both round on the 25 kHz grid.
        const std::int32_t step = result.mode == ModeFm ? fmGridStep(fmStep) : kAmGridHz;
        result.frequency = roundToGrid(hz, step);
    }
    return result;
}

RoundedFrequency clampTransmit(std::int32_t hz, int amStep, const BandRules& rules)
{
    // For example, 150 MHz without both expansions becomes 136.975 MHz, and is then rounded by the
    // AM step.
    hz = std::clamp(hz, kTxLowHz, transmitHighHz(rules));
    return amStep == AmStep833 ? roundTo833(hz) : roundToGrid(hz, kAmGridHz);
}

bool withinReceiveBands(std::int32_t hz, const BandRules& rules, std::span<const std::int32_t> weatherHz)
{
    if (rules.weatherBand && std::find(weatherHz.begin(), weatherHz.end(), hz) != weatherHz.end())
        return true;
    // Without the receive expansion, only the plain AM band and WEATHER matches pass.
    if (hz >= kAmLowHz && hz <= (rules.receiveExpansion ? kAmHighExpandedHz : kAmHighHz))
        return true;
    return rules.receiveExpansion && hz >= kFmLowHz && hz <= kFmHighHz;
}

bool withinTransmitBand(std::int32_t hz, const BandRules& rules)
{
    return hz >= kTxLowHz && hz <= transmitHighHz(rules);
}

} // namespace kt57
