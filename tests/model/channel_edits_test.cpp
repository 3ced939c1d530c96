/*
 * Exercises the single-cell edit rules of the channel table: when typing may start and which
 * characters it takes, how typed TAGs and frequencies are normalised, what Space does on each
 * column, and when an edit is refused with a beep. Each test edits a slot of a fresh table from
 * test::editTable through the fixture's enter and toggle helpers. It checks the channel fields,
 * the changed cells reported in the EditOutcome and any refusal. The system settings start default
 * and are replaced per case with bandSettings to turn Weather Band and Receive Expansion on or
 * off.
 */
#include "model/ChannelEdits.h"

#include "model/support/EditTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kt57 {
namespace {

using test::amChannel;
using test::bandSettings;
using test::fmChannel;
using test::kBook1;
using test::kMr1;
using test::kWx1;
using test::splitChannel;

// Default row for the helpers below, so a test that names no index edits this slot.
constexpr int kMr5 = 4;

class ChannelEditsTest : public testing::Test {
protected:
    // Returns a reference into the fixture's table, so assigning through it sets up a case and
    // reading it afterwards sees the edit just applied.
    ChannelData& channel(int index = kMr5) { return table.entries[static_cast<std::size_t>(index)]; }

    EditOutcome enter(int column, const std::string& text, int index = kMr5)
    {
        // Every typed edit goes through the fixture's table and settings, so a test changes either
        // before calling.
        return applyEnteredText(table, system, index, column, text);
    }

    // Space on a cell; a step column's picker answers `pick`, and the picker's calls are noted.
    EditOutcome toggle(int column, std::optional<int> pick = std::nullopt, int index = kMr5)
    {
        // Each picker call is recorded before it answers, so a test can check which current step
        // the picker was shown and that a refused edit never opened it.
        return toggleOrChoose(table, system, index, column, [this, pick](int column, int current) {
            pickerCalls.push_back({column, current});
            return pick;
        });
    }

    // gtest builds a fresh fixture for each test, so edits never leak between tests; cases inside
    // one test share this table and must reset the fields they depend on.
    ChannelTable table = test::editTable();
    SystemSettings system;
    std::vector<std::pair<int, int>> pickerCalls;
};

TEST_F(ChannelEditsTest, EntryStartsOnTheTextColumnsOfChannelsInUse)
{
    struct Case {
        int index;
        int column;
        bool split;
        bool empty;
        EntryStart expected;
    };
    // A value-initialised EntryStart is the expected result where typing does not start and no
    // beep sounds.
    const EntryStart none{};
    // The TAG column allows eight characters and a frequency seven, the same limits the paste
    // rules enforce with "ABCDEFGHI" and "118.5000".
    const EntryStart tag{true, false, EntryFilter::Tag, 8};
    const EntryStart frequency{true, false, EntryFilter::Frequency, 7};
    const Case cases[] = {
        {kMr5, ColumnTag, false, false, tag},
        {kMr5, ColumnReceive, false, false, frequency},
        {kMr5, ColumnTransmit, false, false, none},
        {kMr5, ColumnTransmit, true, false, frequency},
        {kMr5, ColumnAmStep, false, false, none},
        {kMr5, ColumnChannel, false, false, none},
        {kMr5, ColumnTag, false, true, none},           // an empty slot: nothing, no beep
        {kWx1, ColumnReceive, false, false, {false, true}},
        {kWx1, ColumnTag, false, false, {false, true}},
    };
    // The table is shared across cases, so each case sets split and empty itself and the values
    // left by the previous case cannot decide the result.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " column " << c.column);
        channel(c.index).split = c.split;
        channel(c.index).empty = c.empty;
        const EntryStart start = entryStart(table, c.index, c.column);
        EXPECT_EQ(start.allowed, c.expected.allowed);
        EXPECT_EQ(start.beep, c.expected.beep);
        // Filter and length only mean something when entry is allowed, so refused cases skip them.
        if (c.expected.allowed) {
            EXPECT_EQ(start.filter, c.expected.filter);
            EXPECT_EQ(start.maxLength, c.expected.maxLength);
        }
    }
}

TEST_F(ChannelEditsTest, EntryFiltersTakeTheRadiosCharacters)
{
    // Lower-case letters pass the Tag filter here and are upper-cased when the text is applied, as
    // the next test shows.
    for (char c : std::string("09azAZ ()+=*/:-"))
        EXPECT_TRUE(passesFilter(EntryFilter::Tag, c)) << c;
    for (char c : std::string("_.,#\"\t\xC1"))
        EXPECT_FALSE(passesFilter(EntryFilter::Tag, c)) << c;
    // Only digits, the point and a space pass the Frequency filter, so a minus or a comma is
    // stopped at the keyboard.
    for (char c : std::string("0123456789. "))
        EXPECT_TRUE(passesFilter(EntryFilter::Frequency, c)) << c;
    for (char c : std::string("a-,+\xB9"))
        EXPECT_FALSE(passesFilter(EntryFilter::Frequency, c)) << c;
}

TEST_F(ChannelEditsTest, TypedTagIsUpperCaseAndEightCharacters)
{
    // A typed TAG reports exactly its one cell as changed, and the stored TAG is upper-case and
    // padded with spaces to eight characters; longer text is cut to eight and empty text gives
    // eight spaces.
    EXPECT_EQ(enter(ColumnTag, "abc").changed, (std::vector<ChangedCell>{{kMr5, ColumnTag}}));
    EXPECT_EQ(channel().tag, "ABC     ");
    enter(ColumnTag, "TOWER(2)EXTRA");
    EXPECT_EQ(channel().tag, "TOWER(2)");
    enter(ColumnTag, "");
    EXPECT_EQ(channel().tag, "        ");
}

TEST_F(ChannelEditsTest, TypedReceiveFrequencyIsClassifiedAndRounded)
{
    struct Case {
        const char* name;
        ChannelData before;
        bool weatherBand;
        bool receiveExpansion;
        const char* text;
        int mode;
        std::int32_t rxHz;
        double rxMHz;
        int amStep;
        int split;
    };
    // Without Receive Expansion "150" stays AM and is clamped to 136.975, while with it the same
    // text makes an FM channel at 150. A split NAV channel moved to 125 loses split, while 113.5
    // keeps it. Empty text clamps to 108.000 and "1234" to 136.975. On an 8.33k channel "118.005"
    // resolves to 118008333 Hz shown as 118.010, and "118" gives 118000000 Hz shown as 118.005.
    const Case cases[] = {
        {"18.5 after the typed 1", amChannel(118000000), false, false, "118.5", ModeAm, 118500000, 118.5, 1, 0},
        {"150 without Receive Expansion", amChannel(118000000), false, false, "150", ModeAm, 136975000, 136.975, 1, 0},
        {"150 with Receive Expansion", amChannel(118000000), false, true, "150", ModeFm, 150000000, 150.0, 1, 0},
        {"FM channel to 121.500", [] { ChannelData c = fmChannel(150000000); c.amStep = 0; c.split = 1; return c; }(),
         false, true, "121.5", ModeAm, 121500000, 121.5, 1, 0},
        {"split channel 112 to 125", splitChannel(112000000, 120000000), false, false, "125", ModeAm, 125000000, 125.0,
         1, 0},
        {"split channel stays in the NAV band", splitChannel(112000000, 120000000), false, false, "113.5", ModeAm,
         113500000, 113.5, 1, 1},
        {"empty text", amChannel(120000000), false, false, "", ModeAm, 108000000, 108.0, 1, 0},
        {"four digits without a point", amChannel(120000000), false, false, "1234", ModeAm, 136975000, 136.975, 1, 0},
        {"8.33k channel name ending in 5", amChannel(118000000, AmStep833), false, false, "118.005", ModeAm,
         118008333, 118.010, 0, 0},
        {"true 8.33k frequency", amChannel(120000000, AmStep833), false, false, "118", ModeAm, 118000000, 118.005, 0,
         0},
        {"a WEATHER frequency with Weather Band", amChannel(118000000), true, true, "162.425", ModeWx, 162425000,
         162.425, 1, 0},
        {"a WEATHER frequency without Weather Band", amChannel(118000000), false, true, "162.425", ModeFm, 162425000,
         162.425, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the whole slot and the band settings, so nothing from the previous
        // case carries over.
        channel() = c.before;
        system = bandSettings(c.weatherBand, c.receiveExpansion);
        const EditOutcome outcome = enter(ColumnReceive, c.text);
        EXPECT_FALSE(outcome.refused());
        EXPECT_EQ(outcome.changed, (std::vector<ChangedCell>{{kMr5, ColumnReceive}}));
        EXPECT_EQ(channel().mode, c.mode);
        EXPECT_EQ(channel().rxHz, c.rxHz);
        EXPECT_DOUBLE_EQ(channel().rxMHz, c.rxMHz);
        EXPECT_EQ(channel().amStep, c.amStep);
        EXPECT_EQ(channel().split, c.split);
    }
}

TEST_F(ChannelEditsTest, NewModeBringsItsDefaults)
{
    system = bandSettings(false, true);
    // Starting from AM 8.33k makes each mode default show up as a change when the typed 150 turns
    // the channel FM.
    channel() = amChannel(118000000, AmStep833);
    channel().clockShift = 0;
    enter(ColumnReceive, "150");
    EXPECT_EQ(channel().mode, ModeFm);
    EXPECT_EQ(channel().fmStep, 5);
    EXPECT_EQ(channel().fmRxUnit, 1);
    EXPECT_EQ(channel().amStep, AmStep25);
    EXPECT_EQ(channel().amRxUnit, 0);
    EXPECT_EQ(channel().txUnit, 0);
    EXPECT_EQ(channel().clockShift, 0);   // not a mode default
}

TEST_F(ChannelEditsTest, TypedTransmitFrequencyOnlyOnAnAmSplitChannel)
{
    // A simplex AM channel refuses a transmit frequency with a single beep and is left exactly as
    // built.
    channel() = amChannel(112000000);
    EditOutcome outcome = enter(ColumnTransmit, "119");
    EXPECT_TRUE(outcome.refused());
    EXPECT_EQ(outcome.beeps, 1);
    EXPECT_EQ(outcome.refusal, Refusal::TransmitNeedsSplit);
    EXPECT_EQ(channel(), amChannel(112000000));

    channel() = splitChannel(112000000, 118000000);
    channel().amRxUnit = 1;   // the transmit unit follows the receive unit
    // The transmit unit is copied from amRxUnit, so setting it to 1 first makes the copy visible
    // in txUnit.
    outcome = enter(ColumnTransmit, "119.1");
    EXPECT_FALSE(outcome.refused());
    EXPECT_EQ(outcome.changed, (std::vector<ChangedCell>{{kMr5, ColumnTransmit}}));
    EXPECT_EQ(channel().txHz, 119100000);
    EXPECT_EQ(channel().txUnit, 1);

    // Out-of-band transmit text is clamped rather than refused: 140 goes to 136.975 here and 100
    // goes to 118.000 below.
    enter(ColumnTransmit, "140");
    EXPECT_EQ(channel().txHz, 136975000);   // the transmit band's upper limit
    enter(ColumnTransmit, "100");
    EXPECT_EQ(channel().txHz, 118000000);
}

TEST_F(ChannelEditsTest, TogglesInvertTheFlags)
{
    const ChannelData before = channel();
    // Each flag column is toggled once and reports only its own cell, so every flag ends inverted
    // from its starting value.
    for (int column : {ColumnClockShift, ColumnTagDisplay, ColumnSkip}) {
        const EditOutcome outcome = toggle(column);
        EXPECT_FALSE(outcome.refused()) << column;
        EXPECT_EQ(outcome.changed, (std::vector<ChangedCell>{{kMr5, column}}));
    }
    EXPECT_EQ(channel().clockShift, 1 - before.clockShift);
    EXPECT_EQ(channel().tagDisplay, 1 - before.tagDisplay);
    EXPECT_EQ(channel().skip, 1 - before.skip);
    // The mode column is never toggled and beeps once on each attempt.
    EXPECT_TRUE(toggle(ColumnMode).refused());
    EXPECT_EQ(toggle(ColumnMode).beeps, 1);
}

TEST_F(ChannelEditsTest, EmptyFlagKeepsTheFirstMrAndBookSlotsInUse)
{
    // Space on the channel column of the first MR and first BOOK slots leaves them in use, yet the
    // edit still reports as applied.
    for (int index : {kMr1, kBook1}) {
        const EditOutcome outcome = toggle(ColumnChannel, std::nullopt, index);
        EXPECT_TRUE(outcome.applied) << index;   // still counts as an edit
        EXPECT_EQ(channel(index).empty, 0) << index;
    }
    // Even a slot that is already marked empty is put back in use by the toggle, while the fifth
    // MR slot flips freely both ways.
    channel(kMr1).empty = 1;
    toggle(ColumnChannel, std::nullopt, kMr1);
    EXPECT_EQ(channel(kMr1).empty, 0);
    toggle(ColumnChannel);
    EXPECT_EQ(channel().empty, 1);
    EXPECT_EQ(toggle(ColumnSkip).applied, false);   // an empty slot: nothing but the channel number
    EXPECT_EQ(toggle(ColumnSkip).beeps, 0);
    toggle(ColumnChannel);
    EXPECT_EQ(channel().empty, 0);
}

TEST_F(ChannelEditsTest, SplitOnlyInTheNavBand)
{
    // Inside the NAV band split is a plain flip: the first toggle turns it on and the second turns
    // it off.
    channel() = amChannel(112000000);
    EXPECT_FALSE(toggle(ColumnSplit).refused());
    EXPECT_EQ(channel().split, 1);
    EXPECT_EQ(channel().txHz, 118000000);   // a simplex channel starts from the lower limit
    toggle(ColumnSplit);
    EXPECT_EQ(channel().split, 0);

    // 121.500 lies outside the NAV band, so the same toggle is refused and split stays 0.
    channel() = amChannel(121500000);
    const EditOutcome outcome = toggle(ColumnSplit);
    EXPECT_EQ(outcome.beeps, 1);
    EXPECT_EQ(outcome.refusal, Refusal::SplitOutsideNav);
    EXPECT_EQ(channel().split, 0);
}

TEST_F(ChannelEditsTest, AmStepPickerSetsTheStepAndItsUnits)
{
    // The picker receives the column and the current step, 25k; choosing 8.33k sets both unit
    // fields to 1 and re-rounds both frequencies.
    channel() = splitChannel(112000000, 119000000);
    EXPECT_FALSE(toggle(ColumnAmStep, AmStep833).refused());
    EXPECT_EQ(pickerCalls, (std::vector<std::pair<int, int>>{{ColumnAmStep, AmStep25}}));
    EXPECT_EQ(channel().amStep, AmStep833);
    EXPECT_EQ(channel().amRxUnit, 1);
    EXPECT_EQ(channel().txUnit, 1);
    EXPECT_DOUBLE_EQ(channel().rxMHz, 112.005);      // the 8.33 kHz channel name
    EXPECT_DOUBLE_EQ(channel().txMHz, 119.005);      // re-rounded as the channel is split
}

TEST_F(ChannelEditsTest, CancelledAmStepPickerStillRederives)
{
    // Units that do not match the step, and a frequency off the 25 kHz grid.
    channel() = amChannel(118000000);
    channel().amRxUnit = 1;
    channel().txUnit = 1;
    channel().rxHz = 118008333;
    // Cancel still re-applies the current 25k step: both units go back to 0 and 118008333 Hz snaps
    // to 118000000 Hz on the 25 kHz grid, and the edit counts as applied.
    const EditOutcome outcome = toggle(ColumnAmStep, std::nullopt);
    EXPECT_TRUE(outcome.applied);
    EXPECT_EQ(channel().amStep, AmStep25);
    EXPECT_EQ(channel().amRxUnit, 0);
    EXPECT_EQ(channel().txUnit, 0);
    EXPECT_EQ(channel().rxHz, 118000000);
}

TEST_F(ChannelEditsTest, FmStepPickerOnlyForFmChannels)
{
    system = bandSettings(false, true);
    // On the default AM channel the FM step is refused before the picker opens, so no picker call
    // is recorded.
    EXPECT_EQ(toggle(ColumnFmStep, 0).refusal, Refusal::NotFmChannel);
    EXPECT_TRUE(pickerCalls.empty());

    channel() = fmChannel(150000000, 5);
    toggle(ColumnFmStep, 3);   // "15k": 5 kHz units
    EXPECT_EQ(channel().fmStep, 3);
    EXPECT_EQ(channel().fmRxUnit, 0);
    // Cancel on the FM step changes nothing; unlike the AM step, the step and unit fields are not
    // re-derived here.
    toggle(ColumnFmStep, std::nullopt);
    EXPECT_EQ(channel().fmStep, 3);
    // A picked index outside the step list is treated like Cancel, so the step stays 3.
    toggle(ColumnFmStep, 9);   // no such step: as Cancel
    EXPECT_EQ(channel().fmStep, 3);
    // The AM step column likewise refuses an FM channel with its own refusal.
    EXPECT_EQ(toggle(ColumnAmStep, 0).refusal, Refusal::NotAmChannel);
}

TEST_F(ChannelEditsTest, WeatherChannelsTakeOnlySkip)
{
    const ChannelData before = channel(kWx1);
    // Every column except skip, whether toggled or typed into, beeps once on a WEATHER slot with
    // WeatherChannel and leaves the slot unchanged; skip alone toggles.
    for (int column = 0; column < kChannelColumnCount; ++column) {
        if (column == ColumnSkip)
            continue;
        const EditOutcome outcome = toggle(column, 0, kWx1);
        EXPECT_EQ(outcome.beeps, 1) << column;
        EXPECT_EQ(outcome.refusal, Refusal::WeatherChannel) << column;
    }
    EXPECT_EQ(enter(ColumnReceive, "118", kWx1).beeps, 1);
    EXPECT_EQ(channel(kWx1), before);
    EXPECT_FALSE(toggle(ColumnSkip, std::nullopt, kWx1).refused());
    EXPECT_EQ(channel(kWx1).skip, 1);
}

TEST_F(ChannelEditsTest, ActionNamesForTheUndoMenu)
{
    // Undo labels are compared as exact strings, so changing a column's label shows up here.
    EXPECT_EQ(editActionName(ColumnTag), "Edit TAG");
    EXPECT_EQ(editActionName(ColumnReceive), "Edit Receive Frequency");
    EXPECT_EQ(editActionName(ColumnFmStep), "Edit FM Step");
}

} // namespace
} // namespace kt57
