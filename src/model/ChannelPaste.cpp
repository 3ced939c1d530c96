/*
 * Turns pasted clipboard text into channel edits: pasteText sends the channel-number column to
 * pasteChannelReference and every other column to pasteCellText. Tag and frequency cells are
 * screened character by character and then handed to applyEnteredText. Step, split and flag cells
 * are matched against the names the grid shows. Each call returns an EditOutcome giving whether it
 * applied, how many beeps to give, the refusal reason and which cells to redraw. A channel
 * reference asks through Prompts before copyVisibleFields overwrites the destination with the
 * source's shown fields.
 */
#include "ChannelPaste.h"

#include "ChannelRecord.h"
#include "Strings.h"
#include "TextFormat.h"
#include "ValueNames.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace kt57 {

namespace {

// A paste on a WEATHER channel beeps twice, against one beep for other refusals.
constexpr int kWeatherBeeps = 2;
// Table indices 0 and 150, the two entries whose empty flag copyVisibleFields never changes.
constexpr int kFirstMrSlot = kGroupStart[GroupMr];
constexpr int kFirstBookSlot = kGroupStart[GroupBook];

// Each value is used directly as an index into the itemVisible flags through shows().
enum Item { ItemMode, ItemTag, ItemFrequency, ItemStep, ItemClockShift, ItemTagDisplay, ItemSkip, ItemSplit };

// A refusal: nothing applied, one beep, no cells to redraw.
EditOutcome notAccepted(Refusal refusal = Refusal::TextNotAccepted)
{
    return {false, 1, refusal, {}};
}

// A success: no beep, and only the one cell at index and column listed for redraw.
EditOutcome applied(int index, int column)
{
    return {true, 0, Refusal::None, {{index, column}}};
}

// Empty text and text longer than maxLength fail before any character is tested.
bool allPass(std::string_view text, std::size_t maxLength, bool (*passes)(char))
{
    return !text.empty() && text.size() <= maxLength && std::all_of(text.begin(), text.end(), passes);
}

// A pasted text is no typing: Backspace is a character like any other there.
bool tagCharacter(char c)
{
    return c != '\b' && passesFilter(EntryFilter::Tag, c);
}

// Same rule as for tags: a pasted Backspace is refused rather than treated as an edit key.
bool frequencyCharacter(char c)
{
    return c != '\b' && passesFilter(EntryFilter::Frequency, c);
}

// The position of `text` in `names`, or -1.
template <std::size_t N>
int positionIn(const std::array<const char*, N>& names, std::string_view text)
{
    // Each const char* name is compared with text as a string_view, so the match is by content,
    // exact and case-sensitive.
    const auto found = std::find(names.begin(), names.end(), text);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// A flag column's bit for "-" and "v": `dashBit` for the dash, the other bit for "v".
int flagBit(std::string_view text, int dashBit)
{
    // With dashBit 0, "-" gives 0 and "v" gives 1; with dashBit 1, used for the clock-shift
    // column, the two are swapped. Any other text gives -1.
    if (text == "-")
        return dashBit;
    if (text == "v")
        return 1 - dashBit;
    return -1;
}

// The number at the start of `text`, as the C library reads an integer: leading blanks, a sign,
// digits; anything after them is ignored. 0 when there is no number.
long leadingNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min(value * 10 + (text[at] - '0'), 1000000L);
    return negative ? -value : value;
}

bool shows(ItemFlags itemVisible, Item item)
{
    // A nonzero flag means the item's column is shown.
    return itemVisible[static_cast<std::size_t>(item)] != 0;
}

EditOutcome pasteFlag(int& field, std::string_view text, int dashBit, int index, int column)
{
    const int bit = flagBit(text, dashBit);
    if (bit < 0)
        return notAccepted();
    field = bit;
    return applied(index, column);
}

EditOutcome pasteSplit(ChannelData& channel, std::string_view text, const SystemSettings& system, int index)
{
    // This is checked before the text, so a channel that cannot split is refused with its own
    // reason even when the text is valid.
    if (!splitAllowed(channel))
        return notAccepted(Refusal::SplitOutsideNav);
    const int split = positionIn(kSplitNames, text);
    if (split < 0)
        return notAccepted();
    // Pasting the split value a channel already has changes nothing but still counts as applied.
    if (split != channel.split) {
        channel.split = split;
        // Turning split on starts the transmit frequency at the receive frequency and then clamps
        // it to the band. Turning it off leaves txHz as it was.
        if (split == 1) {
            channel.txHz = channel.rxHz;
            clampChannelTransmit(channel, bandRules(system));
        }
    }
    return applied(index, ColumnSplit);
}

} // namespace

EditOutcome pasteCellText(ChannelTable& table, const SystemSettings& system, int index, int column,
                          std::string_view text)
{
    // at() throws std::out_of_range for an index outside the table instead of reading past it.
    ChannelData& channel = table.entries.at(static_cast<std::size_t>(index));
    if (channel.empty)
        return notAccepted(Refusal::EmptySlot);
    // On a WEATHER channel only SKIP takes a paste; every other column is refused with two beeps
    // before the column switch is reached.
    if (ChannelTable::groupOfIndex(index) == GroupWeather) {
        if (column != ColumnSkip)
            return {false, kWeatherBeeps, Refusal::WeatherChannel, {}};
        return pasteFlag(channel.skip, text, 0, index, column);
    }
    switch (column) {
    case ColumnTag:
        // The text is screened here with the typing filter, then applyEnteredText applies it by
        // the same rules as typing.
        if (!allPass(text, kTagEntryLimit, tagCharacter))
            return notAccepted();
        return applyEnteredText(table, system, index, column, text);
    case ColumnReceive:
    case ColumnTransmit: {
        if (!allPass(text, kFrequencyEntryLimit, frequencyCharacter))
            return notAccepted();
        EditOutcome outcome = applyEnteredText(table, system, index, column, text);
        outcome.applied = true;   // a refused transmit frequency has beeped already
        return outcome;
    }
    case ColumnAmStep: {
        // Steps are matched only on channels of the step's own mode; for example, an AM step
        // pasted onto an FM channel is refused with NotAmChannel.
        if (channel.mode != ModeAm)
            return notAccepted(Refusal::NotAmChannel);
        const int step = positionIn(kAmStepNames, text);
        if (step < 0)
            return notAccepted();
        // The step's position in kAmStepNames is the value handed to setAmStep.
        setAmStep(channel, step, system, table);
        return applied(index, column);
    }
    case ColumnFmStep: {
        if (channel.mode != ModeFm)
            return notAccepted(Refusal::NotFmChannel);
        const int step = positionIn(kFmStepNames, text);
        if (step < 0)
            return notAccepted();
        setFmStep(channel, step, system, table);
        return applied(index, column);
    }
    case ColumnClockShift:
        // Clock shift passes dashBit 1, so its "-" stores 1, the reverse of tag display and skip.
        return pasteFlag(channel.clockShift, text, 1, index, column);
    case ColumnTagDisplay:
        return pasteFlag(channel.tagDisplay, text, 0, index, column);
    case ColumnSkip:
        return pasteFlag(channel.skip, text, 0, index, column);
    case ColumnSplit:
        return pasteSplit(channel, text, system, index);
    // A paste never sets the mode.
    case ColumnMode:
        return notAccepted(Refusal::ModeColumn);
    default:
        return notAccepted(Refusal::NotEditable);
    }
}

EditOutcome pasteChannelReference(ChannelTable& table, int index, std::string_view text,
                                  ItemFlags itemVisible, Prompts& prompts)
{
    if (ChannelTable::groupOfIndex(index) == GroupWeather)
        return {false, kWeatherBeeps, Refusal::WeatherChannel, {}};
    // Text with no leading number gives 0, and it is refused along with "0".
    const long number = leadingNumber(text);
    // The dot test refuses text such as "12.5", which leadingNumber alone would read as 12.
    if (number == 0 || text.find('.') != std::string_view::npos)
        return notAccepted();
    // Pasted numbers are absolute and 1-based: "5" names table index 4 and "151" names index 150,
    // the first BOOK channel. "261" or "-3" gives NoSuchChannel.
    const long source = number - 1;
    if (source < 0 || source >= kChannelCount)
        return notAccepted(Refusal::NoSuchChannel);
    if (source == index)
        return notAccepted(Refusal::SameChannel);

    const int from = static_cast<int>(source);
    const Answer answer = showString(prompts, str::CopyChannelData, Icon::Question, Buttons::YesNo,
                                     channelLabel(from), channelLabel(index));
    // Answering No leaves the table unchanged but still reports the channel cell as applied.
    if (answer != Answer::Yes)
        return applied(index, ColumnChannel);   // the row's colour is drawn again
    copyVisibleFields(table, from, index, itemVisible);
    EditOutcome outcome{true, 0, Refusal::None, {}};
    // The source row is listed for redraw only when it is in the destination's group; the
    // destination row is always listed.
    if (ChannelTable::groupOfIndex(from) == ChannelTable::groupOfIndex(index))
        outcome.changed.push_back({from, kWholeRow});
    outcome.changed.push_back({index, kWholeRow});
    return outcome;
}

EditOutcome pasteText(ChannelTable& table, const SystemSettings& system, int index, int column,
                      std::string_view text, ItemFlags itemVisible, Prompts& prompts)
{
    if (column == ColumnChannel)
        return pasteChannelReference(table, index, text, itemVisible, prompts);
    return pasteCellText(table, system, index, column, text);
}

void copyVisibleFields(ChannelTable& table, int source, int destination, ItemFlags itemVisible)
{
    const ChannelData& from = table.entries.at(static_cast<std::size_t>(source));
    ChannelData& to = table.entries.at(static_cast<std::size_t>(destination));
    // Nothing is copied onto a WEATHER entry or an entry in WX mode, whatever itemVisible shows.
    if (ChannelTable::groupOfIndex(destination) == GroupWeather || to.mode == ModeWx)
        return;
    // The first MR and the first BOOK slot always hold a channel, as their toggle keeps them.
    if (destination != kFirstMrSlot && destination != kFirstBookSlot)
        to.empty = from.empty;
    if (shows(itemVisible, ItemTag))
        to.tag = from.tag;
    // Frequencies travel with their mode and unit bits, because the unit bits decide how the
    // counts are encoded.
    if (shows(itemVisible, ItemFrequency)) {
        to.amRxUnit = from.amRxUnit;
        to.fmRxUnit = from.fmRxUnit;
        to.txUnit = from.txUnit;
        to.rxHz = from.rxHz;
        to.txHz = from.txHz;
        to.rxMHz = from.rxMHz;
        to.txMHz = from.txMHz;
        to.mode = from.mode;
    }
    // Steps are copied with the frequency as well as with their own column, so a copied frequency
    // keeps the grid it was rounded to.
    if (shows(itemVisible, ItemFrequency) || shows(itemVisible, ItemStep)) {
        to.amStep = from.amStep;
        to.fmStep = from.fmStep;
    }
    if (shows(itemVisible, ItemClockShift))
        to.clockShift = from.clockShift;
    if (shows(itemVisible, ItemTagDisplay))
        to.tagDisplay = from.tagDisplay;
    if (shows(itemVisible, ItemSkip))
        to.skip = from.skip;
    if (shows(itemVisible, ItemSplit))
        to.split = from.split;
}

std::string channelReferenceText(int index)
{
    // Table index 4 gives "5", which pasteChannelReference reads back as index 4.
    return printfText("%d", index + 1);
}

std::string channelLabel(int index)
{
    // For example, index 155 gives the BOOK group's name followed by ":Ch 6".
    const int group = ChannelTable::groupOfIndex(index);
    return printfText("%s:Ch %d", valueName(kGroupNames, group), ChannelTable::numberInGroup(index));
}

} // namespace kt57
