/*
 * Exercises pasting clipboard text into a single cell of the channel table, where each column
 * takes the texts it displays, and pasting a channel number copies another channel's shown columns
 * after a Yes/No question. Each test calls pasteText on a fresh table from test::editTable, with
 * Receive Expansion on, every item shown, and a RecordingPrompts whose answers are set before the
 * paste and whose messages are read after it. Results come from the returned EditOutcome (applied,
 * beeps, refusal, changed cells) and from the table itself, which a refused paste must leave
 * untouched.
 */
#include "model/ChannelPaste.h"

#include "model/Strings.h"
#include "model/support/EditTable.h"
#include "model/support/RecordingPrompts.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kt57 {
namespace {

using test::amChannel;
using test::fmChannel;
using test::kBook1;
using test::kMr1;
using test::kWx1;
using test::splitChannel;

// Default row for paste, so a test that names no index pastes into this slot.
constexpr int kMr5 = 4;
// The reference text for this slot is "153", as the last test checks, so pasting "153" into a
// channel cell names it as the copy source.
constexpr int kBook3 = 152;
// All eight item flags are 1, so by default a copy takes every column;
// CopyTakesOnlyTheShownColumns replaces them with narrower sets.
constexpr std::array<int, kItemCount> kAllShown{1, 1, 1, 1, 1, 1, 1, 1};

class ChannelPasteTest : public testing::Test {
protected:
    ChannelData& channel(int index = kMr5) { return table.entries[static_cast<std::size_t>(index)]; }

    EditOutcome paste(int column, const std::string& text, int index = kMr5)
    {
        // Every paste goes through the fixture's table, settings, item flags and prompts, so a
        // test changes any of them before calling.
        return pasteText(table, system, index, column, text, itemVisible, prompts);
    }

    ChannelTable table = test::editTable();
    SystemSettings system = test::bandSettings(false, true);
    std::array<int, kItemCount> itemVisible = kAllShown;
    test::RecordingPrompts prompts;
};

TEST_F(ChannelPasteTest, EachColumnTakesTheTextsItShows)
{
    struct Case {
        const char* name;
        ChannelData before;
        int column;
        const char* text;
        std::function<void(ChannelData&)> expectedChange;
    };
    // "8.33k" on the AM step sets both units to 1 and shows 118.000 as 118.005; "25k" in the FM
    // step is step 5 with FM unit 1. The flag columns take "v", and pasting "Split" onto a channel
    // that is already split succeeds while changing nothing.
    const Case cases[] = {
        {"TAG", amChannel(118000000), ColumnTag, "abc", [](ChannelData& c) { c.tag = "ABC     "; }},
        {"receive", amChannel(118000000), ColumnReceive, "118.5",
         [](ChannelData& c) { c.rxHz = 118500000; c.rxMHz = 118.5; }},
        {"transmit", splitChannel(112000000, 118000000), ColumnTransmit, "120",
         [](ChannelData& c) { c.txHz = 120000000; c.txMHz = 120.0; }},
        {"AM step", amChannel(118000000), ColumnAmStep, "8.33k",
         [](ChannelData& c) { c.amStep = 0; c.amRxUnit = 1; c.txUnit = 1; c.rxMHz = 118.005; }},
        {"25k into the FM step", fmChannel(150000000, 0), ColumnFmStep, "25k",
         [](ChannelData& c) { c.fmStep = 5; c.fmRxUnit = 1; }},
        {"clock shift on", amChannel(118000000), ColumnClockShift, "v", [](ChannelData& c) { c.clockShift = 0; }},
        {"TAG display", amChannel(118000000), ColumnTagDisplay, "v", [](ChannelData& c) { c.tagDisplay = 1; }},
        {"skip", amChannel(118000000), ColumnSkip, "v", [](ChannelData& c) { c.skip = 1; }},
        {"split", amChannel(112000000), ColumnSplit, "Split", [](ChannelData& c) { c.split = 1; }},
        {"simplex", splitChannel(112000000, 119000000), ColumnSplit, "Simplex", [](ChannelData& c) { c.split = 0; }},
        {"split again", splitChannel(112000000, 119000000), ColumnSplit, "Split", [](ChannelData&) {}},
    };
    // The expected channel is a copy of the start with only the case's change applied, so the
    // whole-struct comparison catches any other field the paste touched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        channel() = c.before;
        ChannelData expected = c.before;
        c.expectedChange(expected);
        const EditOutcome outcome = paste(c.column, c.text);
        EXPECT_FALSE(outcome.refused());
        EXPECT_EQ(outcome.changed, (std::vector<ChangedCell>{{kMr5, c.column}}));
        EXPECT_EQ(channel(), expected);
    }
}

TEST_F(ChannelPasteTest, RefusedPastesBeepAndChangeNothing)
{
    struct Case {
        const char* name;
        ChannelData before;
        int index;
        int column;
        const char* text;
        int beeps;
        Refusal refusal;
    };
    // A slot flagged empty refuses every paste with EmptySlot, a TAG included, not just
    // frequencies.
    ChannelData emptySlot = amChannel(118000000);
    emptySlot.empty = 1;
    // Letter case and spelling matter, so "8.33K", "V" and "split" fail. A WEATHER slot beeps
    // twice for its frequency and its channel number, but its skip column refuses "x" with one
    // beep as text it does not accept.
    const Case cases[] = {
        {"empty text", amChannel(118000000), kMr5, ColumnTag, "", 1, Refusal::TextNotAccepted},
        {"empty text as a frequency", amChannel(118000000), kMr5, ColumnReceive, "", 1, Refusal::TextNotAccepted},
        {"underscore in a TAG", amChannel(118000000), kMr5, ColumnTag, "AB_C", 1, Refusal::TextNotAccepted},
        {"a Backspace in a TAG", amChannel(118000000), kMr5, ColumnTag, "AB\bC", 1, Refusal::TextNotAccepted},
        {"nine characters of TAG", amChannel(118000000), kMr5, ColumnTag, "ABCDEFGHI", 1, Refusal::TextNotAccepted},
        {"eight characters of frequency", amChannel(118000000), kMr5, ColumnReceive, "118.5000", 1,
         Refusal::TextNotAccepted},
        {"a comma", amChannel(118000000), kMr5, ColumnReceive, "118,5", 1, Refusal::TextNotAccepted},
        {"the mode", amChannel(118000000), kMr5, ColumnMode, "AM", 1, Refusal::ModeColumn},
        {"AM step of another case", amChannel(118000000), kMr5, ColumnAmStep, "8.33K", 1, Refusal::TextNotAccepted},
        {"AM step of an FM channel", fmChannel(150000000), kMr5, ColumnAmStep, "25k", 1, Refusal::NotAmChannel},
        {"FM step of an AM channel", amChannel(118000000), kMr5, ColumnFmStep, "25k", 1, Refusal::NotFmChannel},
        {"FM step not in the list", fmChannel(150000000), kMr5, ColumnFmStep, "30k", 1, Refusal::TextNotAccepted},
        {"a flag other than v or -", amChannel(118000000), kMr5, ColumnSkip, "V", 1, Refusal::TextNotAccepted},
        {"split on 121.500", amChannel(121500000), kMr5, ColumnSplit, "Split", 1, Refusal::SplitOutsideNav},
        {"split misspelt", amChannel(112000000), kMr5, ColumnSplit, "split", 1, Refusal::TextNotAccepted},
        {"an empty slot", emptySlot, kMr5, ColumnTag, "ABC", 1, Refusal::EmptySlot},
        {"a WEATHER channel's frequency", ChannelData{}, kWx1, ColumnReceive, "118", 2, Refusal::WeatherChannel},
        {"a WEATHER channel's number", ChannelData{}, kWx1, ColumnChannel, "3", 2, Refusal::WeatherChannel},
        {"a WEATHER channel's skip", ChannelData{}, kWx1, ColumnSkip, "x", 1, Refusal::TextNotAccepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // WEATHER cases keep the slot as the table built it, since the paste must be refused there
        // whatever the slot holds.
        if (c.index != kWx1)
            channel(c.index) = c.before;
        // Snapshot of the whole table, so a refusal that writes to any other row is caught as
        // well.
        const ChannelTable before = table;
        const EditOutcome outcome = paste(c.column, c.text, c.index);
        EXPECT_TRUE(outcome.refused());
        EXPECT_FALSE(outcome.applied);
        EXPECT_EQ(outcome.beeps, c.beeps);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(table.entries, before.entries);
    }
    // None of the refused cases reaches the copy question.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ChannelPasteTest, SplitPasteStartsTheTransmitFrequencyAtTheLowerLimit)
{
    channel() = amChannel(112000000);
    // The old transmit value of 130 MHz is discarded: turning split on by paste starts from
    // 118.000, as toggling does.
    channel().txHz = 130000000;
    paste(ColumnSplit, "Split");
    EXPECT_EQ(channel().split, 1);
    EXPECT_EQ(channel().txHz, 118000000);
}

TEST_F(ChannelPasteTest, TransmitPasteOnASimplexChannelBeepsButCountsAsApplied)
{
    // Unlike typing, a transmit paste onto a simplex channel counts as applied while still beeping
    // and reporting a refusal; the channel itself is untouched.
    channel() = amChannel(112000000);
    const EditOutcome outcome = paste(ColumnTransmit, "120");
    EXPECT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.beeps, 1);
    EXPECT_EQ(outcome.refusal, Refusal::TransmitNeedsSplit);
    EXPECT_TRUE(outcome.refused());
    EXPECT_EQ(channel(), amChannel(112000000));
}

TEST_F(ChannelPasteTest, WeatherSkipTakesTheFlagTexts)
{
    // The WEATHER skip column accepts the same "v" and "-" texts as the other rows.
    EXPECT_FALSE(paste(ColumnSkip, "v", kWx1).refused());
    EXPECT_EQ(channel(kWx1).skip, 1);
    EXPECT_FALSE(paste(ColumnSkip, "-", kWx1).refused());
    EXPECT_EQ(channel(kWx1).skip, 0);
}

TEST_F(ChannelPasteTest, ChannelNumberAsksBeforeCopying)
{
    // The source is given split, a TAG and skip, so the copy visibly carries them to MR 1.
    channel(kBook3) = splitChannel(112000000, 120000000);
    channel(kBook3).tag = "TOWER   ";
    channel(kBook3).skip = 1;
    // One Yes is queued because the paste asks exactly one question before copying.
    prompts.answers = {Answer::Yes};

    const EditOutcome outcome = paste(ColumnChannel, "153", kMr1);

    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].stringId, str::CopyChannelData);
    EXPECT_EQ(prompts.messages[0].text, "Do you copy BOOK GROUP:Ch 3 data to MR GROUP:Ch 1?\n(Only visible columns)");
    EXPECT_EQ(prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompts.messages[0].icon, Icon::Question);
    EXPECT_FALSE(outcome.refused());
    // A copy reports the whole target row as changed rather than one cell.
    EXPECT_EQ(outcome.changed, (std::vector<ChangedCell>{{kMr1, kWholeRow}}));
    ChannelData expected = channel(kBook3);
    expected.tagRaw = channel(kMr1).tagRaw;   // the raw codes stay
    EXPECT_EQ(channel(kMr1), expected);
}

TEST_F(ChannelPasteTest, CopyWithinTheGroupRedrawsBothRows)
{
    // Pasting "151" into BOOK 3 copies within the same group, and both whole rows are reported as
    // changed.
    prompts.answers = {Answer::Yes};
    const EditOutcome outcome = paste(ColumnChannel, "151", kBook3);
    EXPECT_EQ(outcome.changed, (std::vector<ChangedCell>{{kBook1, kWholeRow}, {kBook3, kWholeRow}}));
}

TEST_F(ChannelPasteTest, NoCopiesNothingButCountsAsApplied)
{
    channel(kBook3).skip = 1;
    // With No, nothing is copied, yet the paste counts as applied without a beep and redraws only
    // the channel-number cell.
    prompts.answers = {Answer::No};
    const ChannelTable before = table;
    const EditOutcome outcome = paste(ColumnChannel, "153", kMr1);
    EXPECT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.beeps, 0);
    EXPECT_EQ(outcome.changed, (std::vector<ChangedCell>{{kMr1, ColumnChannel}}));
    EXPECT_EQ(table.entries, before.entries);
}

TEST_F(ChannelPasteTest, ChannelNumbersThatNameNoOtherChannelBeep)
{
    // "0", text that is not a whole number and empty text are refused as text not accepted; "261"
    // and "-3" parse but name no channel; "5" names the row being pasted into and is refused as
    // the same channel.
    const std::pair<const char*, Refusal> cases[] = {
        {"261", Refusal::NoSuchChannel}, {"0", Refusal::TextNotAccepted},  {"abc", Refusal::TextNotAccepted},
        {"1.5", Refusal::TextNotAccepted}, {"-3", Refusal::NoSuchChannel}, {"", Refusal::TextNotAccepted},
        {"5", Refusal::SameChannel},
    };
    for (const auto& [text, refusal] : cases) {
        const EditOutcome outcome = paste(ColumnChannel, text);
        EXPECT_EQ(outcome.beeps, 1) << text;
        EXPECT_EQ(outcome.refusal, refusal) << text;
    }
    // None of these numbers reaches the copy question.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ChannelPasteTest, ChannelNumberMayHaveBlanksAndALineAfterIt)
{
    // Two Yes answers because each paste asks once; a leading blank and a trailing CR LF are both
    // accepted around the number.
    prompts.answers = {Answer::Yes, Answer::Yes};
    EXPECT_FALSE(paste(ColumnChannel, " 153").refused());
    EXPECT_FALSE(paste(ColumnChannel, "153\r\n").refused());
}

TEST_F(ChannelPasteTest, CopyTakesOnlyTheShownColumns)
{
    struct Case {
        const char* name;
        std::array<int, kItemCount> itemVisible;
        std::function<void(ChannelData& expected, const ChannelData& source)> copied;
    };
    // The fields that make up the Frequency item: mode, both frequencies in Hz and MHz, the three
    // unit fields and both steps.
    const auto frequency = [](ChannelData& to, const ChannelData& from) {
        to.mode = from.mode;
        to.rxHz = from.rxHz;
        to.rxMHz = from.rxMHz;
        to.txHz = from.txHz;
        to.txMHz = from.txMHz;
        to.amRxUnit = from.amRxUnit;
        to.fmRxUnit = from.fmRxUnit;
        to.txUnit = from.txUnit;
        to.amStep = from.amStep;
        to.fmStep = from.fmStep;
    };
    // Showing Frequency copies the step fields too, even while STEP is hidden; with Frequency
    // hidden, a shown STEP copies only the two step fields, and the flags case copies clock shift,
    // TAG display, skip and split.
    const Case cases[] = {
        {"STEP hidden, Frequency shown", {1, 0, 1, 0, 0, 0, 0, 0}, frequency},
        {"STEP and Frequency hidden", {1, 1, 0, 0, 0, 0, 0, 0}, [](ChannelData& to, const ChannelData& from) {
             to.tag = from.tag;
         }},
        {"STEP shown, Frequency hidden", {0, 0, 0, 1, 0, 0, 0, 0}, [](ChannelData& to, const ChannelData& from) {
             to.amStep = from.amStep;
             to.fmStep = from.fmStep;
         }},
        {"flags", {0, 0, 0, 0, 1, 1, 1, 1}, [](ChannelData& to, const ChannelData& from) {
             to.clockShift = from.clockShift;
             to.tagDisplay = from.tagDisplay;
             to.skip = from.skip;
             to.split = from.split;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is rebuilt per case, so the previous case's copy cannot leave the target
        // already equal to the source.
        table = test::editTable();
        ChannelData& source = channel(kBook3);
        source = fmChannel(150000000, 2);
        source.amStep = AmStep833;
        source.tag = "SOURCE  ";
        source.clockShift = 0;
        source.tagDisplay = 1;
        source.skip = 1;
        source.split = 1;
        // The expected result starts as the untouched target and takes from the source only what
        // the case lists, so fields outside the shown items must survive.
        ChannelData expected = channel();
        c.copied(expected, source);
        itemVisible = c.itemVisible;
        prompts.answers = {Answer::Yes};
        paste(ColumnChannel, "153");
        EXPECT_EQ(channel(), expected);
    }
}

TEST_F(ChannelPasteTest, CopyCarriesTheEmptyFlagExceptOntoTheFirstSlots)
{
    // Three Yes answers for three copies: the empty flag travels to MR 5, but the first MR and
    // BOOK slots stay in use, as they do with the toggle.
    channel(kBook3).empty = 1;
    prompts.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    paste(ColumnChannel, "153");
    EXPECT_EQ(channel().empty, 1);
    paste(ColumnChannel, "153", kMr1);
    EXPECT_EQ(channel(kMr1).empty, 0);
    paste(ColumnChannel, "153", kBook1);
    EXPECT_EQ(channel(kBook1).empty, 0);
}

TEST_F(ChannelPasteTest, WxChannelTakesNoCopy)
{
    system.weatherBand = 1;
    // With Weather Band on, a channel in WX mode on 162.400 takes no copy even after Yes, yet the
    // paste counts as applied.
    channel() = amChannel(162400000);
    channel().mode = ModeWx;
    const ChannelData before = channel();
    prompts.answers = {Answer::Yes};
    EXPECT_TRUE(paste(ColumnChannel, "153").applied);
    EXPECT_EQ(channel(), before);
}

TEST_F(ChannelPasteTest, ReferenceTextAndLabel)
{
    // Index 152 gives reference text "153" and the label "BOOK GROUP:Ch 3", the same label form
    // the copy question shows.
    EXPECT_EQ(channelReferenceText(kBook3), "153");
    EXPECT_EQ(channelLabel(kBook3), "BOOK GROUP:Ch 3");
    EXPECT_EQ(channelLabel(259), "WEATHER GROUP:Ch 10");
}

} // namespace
} // namespace kt57
