/*
 * Carries out the grid's cell edits on a channel of the table in place, with no grid involved.
 * entryStart decides whether typed entry may begin on a cell, applyEnteredText applies the
 * finished text, and toggleOrChoose handles the toggles and step choices. Each checks for an empty
 * slot and a WEATHER channel before it looks at the column. The band rules and WEATHER frequencies
 * for a memory channel are built anew for each edit by withMemoryRules. Every outcome names the
 * one changed cell, or carries a refusal and its beep count.
 */
#include "ChannelEdits.h"

#include "ChannelRecord.h"
#include "Frequency.h"
#include "TextFormat.h"
#include "ValueNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kt57 {

namespace {

constexpr int kFirstMrSlot = kGroupStart[GroupMr];
constexpr int kFirstBookSlot = kGroupStart[GroupBook];

// Edits a memory channel; the WEATHER channels' frequencies decide which become WX.
template <typename Edit>
void withMemoryRules(const ChannelTable& table, const SystemSettings& system, Edit edit)
{
    // The WEATHER frequencies are read from the table at each call rather than kept, so the rules
    // always follow the table as it stands.
    const auto weatherHz = weatherFrequencies(table);
    edit(RecordRules{RecordKind::Memory, bandRules(system), weatherHz});
}

EditOutcome appliedTo(int index, int column)
{
    // Applied with no beep, and only the edited cell of that row is to be drawn again.
    return {true, 0, Refusal::None, {{index, column}}};
}

EditOutcome refusedWith(Refusal refusal, int beeps = 1)
{
    // Beeps default to one; refusals for an empty slot or a column that takes no text pass 0, so
    // the grid stays silent.
    return {false, beeps, refusal, {}};
}

bool isWeatherChannel(int index)
{
    return ChannelTable::groupOfIndex(index) == GroupWeather;
}

std::string enteredTag(std::string_view text)
{
    // Text past eight characters is cut and shorter text is padded with spaces, so "ab" becomes
    // "AB" followed by six blanks.
    std::string tag(text.substr(0, kTagLength));
    for (char& c : tag)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    tag.resize(kTagLength, ' ');
    return tag;
}

void enterReceive(ChannelData& channel, std::string_view text, const RecordRules& rules)
{
    // The mode before classification is kept so that split is cleared here only when the mode did
    // not change; a new mode already clears split through its defaults.
    const int mode = channel.mode;
    channel.rxHz = mhzTextToHz(text);
    classifyChannel(channel, rules);   // a new mode brings its defaults, split cleared
    // An AM channel with split whose new receive frequency stays AM but falls outside the split
    // range loses split.
    if (channel.mode == mode && channel.mode == ModeAm && !inSplitRange(channel.rxHz))
        channel.split = 0;
}

// The step the chooser picked, or `current` when it was cancelled or picked none of the list.
int chosenStep(const StepChooser& chooseStep, int column, int current, std::size_t count)
{
    const std::optional<int> chosen = chooseStep ? chooseStep(column, current) : std::nullopt;
    // A result outside the list, or nullopt, keeps `current`. With the two AM step names, a pick
    // of 5 or a cancel returns the channel's present step.
    return chosen && *chosen >= 0 && *chosen < static_cast<int>(count) ? *chosen : current;
}

} // namespace

std::string_view refusalReason(Refusal refusal)
{
    switch (refusal) {
    case Refusal::EmptySlot: return "the channel's slot is empty";
    case Refusal::WeatherChannel: return "a WEATHER channel takes only skip";
    case Refusal::ModeColumn: return "the mode follows the receive frequency";
    case Refusal::NotAmChannel: return "the channel is not AM";
    case Refusal::NotFmChannel: return "the channel is not FM";
    case Refusal::TransmitNeedsSplit: return "only an AM channel with split takes a transmit frequency";
    case Refusal::SplitOutsideNav: return "split needs a receive frequency from 108.000 to 117.975 MHz";
    case Refusal::NoSuchChannel: return "there is no such channel to copy (1..260)";
    case Refusal::SameChannel: return "a channel cannot be copied onto itself";
    default: return "the column does not take this text";
    }
}

EntryStart entryStart(const ChannelTable& table, int index, int column)
{
    const ChannelData& channel = table.entries.at(static_cast<std::size_t>(index));
    if (column != ColumnChannel && channel.empty)
        return {};
    // WEATHER channels are refused with a beep before the column is looked at.
    if (isWeatherChannel(index))
        return {false, true};
    if (column == ColumnTag)
        return {true, false, EntryFilter::Tag, kTagEntryLimit};
    // The transmit column opens only with split set; the mode is not checked until
    // applyEnteredText refuses a channel that is not AM.
    if (column == ColumnReceive || (column == ColumnTransmit && channel.split == 1))
        return {true, false, EntryFilter::Frequency, kFrequencyEntryLimit};
    return {};
}

EditOutcome applyEnteredText(ChannelTable& table, const SystemSettings& system, int index, int column,
                             std::string_view text)
{
    ChannelData& channel = table.entries.at(static_cast<std::size_t>(index));
    if (channel.empty)
        return refusedWith(Refusal::EmptySlot, 0);
    if (isWeatherChannel(index))
        return refusedWith(Refusal::WeatherChannel);
    switch (column) {
    case ColumnTag:
        channel.tag = enteredTag(text);
        break;
    case ColumnReceive:
        withMemoryRules(table, system, [&](const RecordRules& rules) { enterReceive(channel, text, rules); });
        break;
    case ColumnTransmit:
        if (channel.mode != ModeAm || channel.split != 1)
            return refusedWith(Refusal::TransmitNeedsSplit);
        enterTransmitFrequency(channel, text, bandRules(system));
        break;
    default:
        // Other columns report applied, with no beep and no cell to draw again.
        return {true, 0, Refusal::None, {}};
    }
    return appliedTo(index, column);
}

EditOutcome toggleOrChoose(ChannelTable& table, const SystemSettings& system, int index, int column,
                           const StepChooser& chooseStep)
{
    ChannelData& channel = table.entries.at(static_cast<std::size_t>(index));
    if (column != ColumnChannel && channel.empty)
        return refusedWith(Refusal::EmptySlot, 0);
    if (isWeatherChannel(index)) {
        // On a WEATHER channel only SKIP toggles; every other column beeps.
        if (column != ColumnSkip)
            return refusedWith(Refusal::WeatherChannel);
        channel.skip ^= 1;
        return appliedTo(index, column);
    }
    switch (column) {
    case ColumnChannel:
        // The first MR and the first BOOK slot always hold a channel.
        if (channel.empty || (index != kFirstMrSlot && index != kFirstBookSlot))
            channel.empty ^= 1;
        break;
    case ColumnAmStep:
        if (channel.mode != ModeAm)
            return refusedWith(Refusal::NotAmChannel);
        // The step is applied even when it equals the current one, so the unit bits and
        // frequencies are worked out again after a cancel.
        setAmStep(channel, chosenStep(chooseStep, column, channel.amStep, kAmStepNames.size()), system, table);
        break;
    case ColumnFmStep:
        if (channel.mode != ModeFm)
            return refusedWith(Refusal::NotFmChannel);
        setFmStep(channel, chosenStep(chooseStep, column, channel.fmStep, kFmStepNames.size()), system, table);
        break;
    case ColumnClockShift:
        channel.clockShift ^= 1;
        break;
    case ColumnTagDisplay:
        channel.tagDisplay ^= 1;
        break;
    case ColumnSkip:
        channel.skip ^= 1;
        break;
    case ColumnSplit:
        // The range check comes before the toggle, so even turning split off is refused outside
        // the range.
        if (!splitAllowed(channel))
            return refusedWith(Refusal::SplitOutsideNav);
        channel.split ^= 1;
        // Turning split on brings the transmit frequency into the band's limits.
        if (channel.split == 1)
            clampChannelTransmit(channel, bandRules(system));
        break;
    case ColumnMode:
        return refusedWith(Refusal::ModeColumn);
    default:
        return refusedWith(Refusal::NotEditable, 0);
    }
    return appliedTo(index, column);
}

std::string editActionName(int column)
{
    static constexpr std::array<const char*, kChannelColumnCount> names{
        "Channel In Use", "Mode", "TAG", "Receive Frequency", "Transmit Frequency", "AM Step",
        "FM Step", "Clock Shift", "TAG Display", "SKIP", "Split"};
    // Columns outside 0..10 give plain "Edit"; column 2 gives "Edit TAG".
    return column >= 0 && column < kChannelColumnCount ? printfText("Edit %s", names[static_cast<std::size_t>(column)])
                                                       : std::string("Edit");
}

bool splitAllowed(const ChannelData& channel)
{
    // A WX channel never takes split, whatever its receive frequency.
    return channel.mode != ModeWx && inSplitRange(channel.rxHz);
}

void setAmStep(ChannelData& channel, int step, const SystemSettings& system, const ChannelTable& table)
{
    // Step changes go through the same memory-channel rules as an entered receive frequency, so
    // their unit bits and WX classification agree.
    withMemoryRules(table, system, [&](const RecordRules& rules) { chooseAmStep(channel, step, rules); });
}

void setFmStep(ChannelData& channel, int step, const SystemSettings& system, const ChannelTable& table)
{
    withMemoryRules(table, system, [&](const RecordRules& rules) { chooseFmStep(channel, step, rules); });
}

} // namespace kt57
