#pragma once
// What editing a channel in the grid does, without the grid: starting in-place entry on a cell,
// the characters it takes, the typed text applied to a cell, and the toggles and step choices.
// Each edit says whether it went through, how often the grid beeps, and which cells changed.
// A WEATHER channel is edited with the WEATHER GROUP on show: only its SKIP flag changes.

#include "ChannelTable.h"
#include "EntryFilter.h"
#include "SystemSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt57 {

// The grid's columns, in order.
enum ChannelColumn {
    ColumnChannel = 0,   // the channel number; toggles the empty flag, takes a channel copy
    ColumnMode,
    ColumnTag,
    ColumnReceive,
    ColumnTransmit,
    ColumnAmStep,
    ColumnFmStep,
    ColumnClockShift,
    ColumnTagDisplay,
    ColumnSkip,
    ColumnSplit,
};
inline constexpr int kChannelColumnCount = 11;

// Why an edit changed nothing.
enum class Refusal {
    None,
    EmptySlot,          // the slot holds no channel
    WeatherChannel,     // a WEATHER channel: only SKIP can be changed
    NotEditable,        // the column takes no typed text (the transmit column without split)
    ModeColumn,         // the mode follows the receive frequency
    NotAmChannel,       // the AM step of a channel that is not AM
    NotFmChannel,       // the FM step of a channel that is not FM
    TransmitNeedsSplit, // a transmit frequency on a channel that is not AM with split
    SplitOutsideNav,    // split outside 108.000-117.975 MHz, or on a WX channel
    TextNotAccepted,    // the text is not one the column takes
    NoSuchChannel,      // a channel copy from a number outside 1..260
    SameChannel,        // a channel copy onto itself
};

// Why an edit was refused, in words: "the channel is not AM".
std::string_view refusalReason(Refusal refusal);

// A cell to draw again: the channel's row, as after a change to `column` (the grid knows which
// cells follow from it; column 0 means the row's colour), or the whole row.
inline constexpr int kWholeRow = -1;
struct ChangedCell {
    int index = 0;    // table index of the channel
    int column = 0;   // a ChannelColumn, or kWholeRow

    bool operator==(const ChangedCell&) const = default;
};

struct EditOutcome {
    bool applied = false;   // the edit went through: the data-changed flag is to be set
    int beeps = 0;          // how often the grid sounds the system beep
    Refusal refusal = Refusal::None;
    std::vector<ChangedCell> changed;

    // Refused: the grid beeped, or nothing was done.
    bool refused() const { return beeps > 0 || !applied; }
};

// The text limits of in-place entry.
inline constexpr int kTagEntryLimit = 8;
inline constexpr int kFrequencyEntryLimit = 7;

// Whether in-place entry may start on a cell, and with which filter and text limit.
struct EntryStart {
    bool allowed = false;
    bool beep = false;     // refused with the system beep (a WEATHER channel)
    EntryFilter filter = EntryFilter::Tag;
    int maxLength = 0;
};
EntryStart entryStart(const ChannelTable& table, int index, int column);

// Applies the text of a finished in-place entry to the cell: the TAG (upper case, cut or padded
// to eight), the receive frequency (classified and rounded; a new mode brings its defaults) or
// the transmit frequency (only on an AM channel with split; otherwise a beep).
EditOutcome applyEnteredText(ChannelTable& table, const SystemSettings& system, int index, int column,
                             std::string_view text);

// Asks for a step of the AM (column 5) or FM (column 6) step list, with `current` selected;
// nullopt when the choice is cancelled.
using StepChooser = std::function<std::optional<int>(int column, int current)>;

// Space or a double click on the channel number, mode, step, flag or split column. The step
// columns ask `chooseStep`; the unit bits and frequencies follow the step even on Cancel.
EditOutcome toggleOrChoose(ChannelTable& table, const SystemSettings& system, int index, int column,
                           const StepChooser& chooseStep);

// The name an edit of `column` takes in the undo history ("Edit TAG").
std::string editActionName(int column);

// Rules the paste shares: whether a receive frequency lets the channel be split, a step applied
// with what follows from it, the rules of the band for a memory channel.
bool splitAllowed(const ChannelData& channel);
void setAmStep(ChannelData& channel, int step, const SystemSettings& system, const ChannelTable& table);
void setFmStep(ChannelData& channel, int step, const SystemSettings& system, const ChannelTable& table);

} // namespace kt57
