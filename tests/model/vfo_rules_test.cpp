// The VFO pages' rules: the enable rule, the step lists, the receive and transmit commits, and
// the page loading and storing its record.

#include "model/ChannelRecord.h"
#include "model/ProgramState.h"
#include "model/VfoPage.h"
#include "model/VfoRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kt57 {
namespace {

// Only the second flag differs between the two rule sets. With it on, a 150 MHz receive commit
// switches the VFO to FM. With it off, the commit clamps into the AM band.
constexpr BandRules kPlain{false, false, false};
constexpr BandRules kExpanded{false, true, false};
const RecordRules kChannels{RecordKind::Memory, kPlain, {}};

// Only the receive frequency differs from a default-constructed ChannelData.
ChannelData amVfo(std::int32_t rxHz)
{
    ChannelData vfo;
    vfo.rxHz = rxHz;
    return vfo;
}

TEST(VfoRules, ReceiveCommitOf150MHzDependsOnReceiveExpansion)
{
    ChannelData expanded = amVfo(118000000);
    expanded.amStep = AmStep833;
    // The units are made to agree with the 8.33k step before the commit, so the test can show the
    // commit resetting them.
    applyAmStepUnits(expanded);
    // With receive expansion, 150 MHz is taken as it stands and the VFO turns FM: the AM step
    // falls back to 25k, the FM step becomes index 5, fmRxUnit becomes 1 and split is cleared.
    commitVfoReceive(expanded, "150.000", kExpanded);
    EXPECT_EQ(expanded.mode, ModeFm);
    EXPECT_EQ(expanded.rxHz, 150000000);
    EXPECT_EQ(expanded.amStep, AmStep25);
    EXPECT_EQ(expanded.fmStep, 5);
    EXPECT_EQ(expanded.fmRxUnit, 1);
    EXPECT_EQ(expanded.split, 0);
    const VfoEnables fm = vfoEnables(expanded);
    EXPECT_FALSE(fm.split || fm.amStep || fm.transmit);
    EXPECT_TRUE(fm.fmStep && fm.clockShift);

    ChannelData plain = amVfo(118000000);
    // Without expansion the same text is clamped to 136.975 MHz and the mode stays AM.
    commitVfoReceive(plain, "150.000", kPlain);
    EXPECT_EQ(plain.mode, ModeAm);
    EXPECT_EQ(plain.rxHz, 136975000);
    EXPECT_EQ(vfoFrequencyText(plain.rxMHz), "136.975");
}

TEST(VfoRules, SplitIsOfferedInTheNavRangeAndClearedOutsideIt)
{
    ChannelData vfo = amVfo(118000000);
    // 110 MHz lies where split is offered, but transmit becomes editable only once split is
    // actually set.
    commitVfoReceive(vfo, "110.000", kPlain);
    EXPECT_TRUE(vfoEnables(vfo).split);
    EXPECT_FALSE(vfoEnables(vfo).transmit);

    vfo.split = 1;
    EXPECT_TRUE(vfoEnables(vfo).transmit);

    // Moving the receive frequency out of that range clears split itself, not only its enable.
    commitVfoReceive(vfo, "120.000", kPlain);
    EXPECT_EQ(vfo.split, 0);
    EXPECT_FALSE(vfoEnables(vfo).split);
    EXPECT_FALSE(vfoEnables(vfo).transmit);
}

TEST(VfoRules, EnableRuleByModeAndReceiveFrequency)
{
    struct Case {
        int mode;
        std::int32_t rxHz;
        int split;
        VfoEnables enables;
    };
    // 108 MHz and 117.975 MHz are still inside the split range. 117975001 Hz is one hertz past it,
    // where even a set split leaves transmit off. FM offers the FM step but not the AM step.
    const Case cases[] = {
        {ModeAm, 121500000, 0, {false, true, false, true, false}},
        {ModeAm, 108000000, 1, {true, true, false, true, true}},
        {ModeAm, 117975000, 0, {true, true, false, true, false}},
        {ModeAm, 117975001, 1, {false, true, false, true, false}},
        {ModeFm, 150000000, 0, {false, false, true, true, false}},
    };
    for (const Case& c : cases) {
        ChannelData vfo = amVfo(c.rxHz);
        vfo.mode = c.mode;
        vfo.split = c.split;
        const VfoEnables e = vfoEnables(vfo);
        EXPECT_EQ(e.split, c.enables.split) << c.rxHz;
        EXPECT_EQ(e.amStep, c.enables.amStep) << c.rxHz;
        EXPECT_EQ(e.fmStep, c.enables.fmStep) << c.rxHz;
        EXPECT_EQ(e.clockShift, c.enables.clockShift) << c.rxHz;
        EXPECT_EQ(e.transmit, c.enables.transmit) << c.rxHz;
    }
}

TEST(VfoRules, FmStepRoundsOntoItsGridAndChoosesTheUnit)
{
    ChannelData vfo;
    vfo.mode = ModeFm;
    vfo.fmStep = 0;  // 5k
    vfo.fmRxUnit = 0;
    // 150.010 MHz lies on the 5k and 10k grids but not on 12.5k, so the step change has to move
    // it.
    vfo.rxHz = 150010000;
    const RecordRules rules{RecordKind::Memory, kExpanded, {}};

    chooseFmStep(vfo, 2, rules);  // 12.5k
    // It is rounded to 150.0125 MHz, the nearer 12.5k point (10 kHz is more than half a step),
    // which needs the 6250 Hz unit.
    EXPECT_EQ(vfo.rxHz, 150012500);
    EXPECT_EQ(vfo.fmRxUnit, 1);

    MemoryImage image{};
    encodeRecord(vfo, image, layout::kVfoA, {RecordKind::Vfo, kExpanded, {}});
    // Bit 0x40 of record byte 1 is set for that unit, and bytes 10 and 11 hold the receive
    // frequency big-endian in units: 150012500 / 6250 = 24002.
    EXPECT_EQ(image[layout::kVfoA + 1] & 0x40, 0x40);
    EXPECT_EQ(image[layout::kVfoA + 10] << 8 | image[layout::kVfoA + 11], 150012500 / 6250);

    chooseFmStep(vfo, 1, rules);  // 10k: 5000 Hz units again
    // 150.0125 MHz rounds back down to 150.010 MHz on the 10k grid, 2500 Hz away.
    EXPECT_EQ(vfo.rxHz, 150010000);
    EXPECT_EQ(vfo.fmRxUnit, 0);
}

TEST(VfoRules, AmStepSetsTheUnitsAndRoundsReceiveAndSplitTransmit)
{
    ChannelData vfo = amVfo(112000000);
    vfo.split = 1;
    vfo.txHz = 120000000;
    // The 8.33k step sets both the receive unit and the split transmit unit to 1 and puts both
    // frequencies on its grid, so 112.000 reads 112.005 and 120.000 reads 120.005.
    chooseAmStep(vfo, AmStep833, kChannels);
    EXPECT_EQ(vfo.amRxUnit, 1);
    EXPECT_EQ(vfo.txUnit, 1);
    EXPECT_EQ(vfoFrequencyText(vfo.rxMHz), "112.005");
    EXPECT_EQ(vfoFrequencyText(vfo.txMHz), "120.005");

    // Returning to 25k sets both units back to 0, and 112.005 reads 112.000 again.
    chooseAmStep(vfo, AmStep25, kChannels);
    EXPECT_EQ(vfo.amRxUnit, 0);
    EXPECT_EQ(vfo.txUnit, 0);
    EXPECT_EQ(vfoFrequencyText(vfo.rxMHz), "112.000");
}

TEST(VfoRules, ReceiveTextIsReadAsWholeHertz)
{
    ChannelData vfo = amVfo(118000000);
    vfo.amStep = AmStep833;
    applyAmStepUnits(vfo);
    // The text is kept as whole hertz, 118008333, and is not snapped to the grid; only the shown
    // text is rounded, to 118.010.
    commitVfoReceive(vfo, "118.008333", kPlain);
    EXPECT_EQ(vfo.rxHz, 118008333);
    EXPECT_EQ(vfoFrequencyText(vfo.rxMHz), "118.010");
}

TEST(VfoRules, TransmitCommitCountsInTheReceiveUnitAndClamps)
{
    struct Case {
        const char* text;
        std::int32_t txHz;
    };
    // Text above the band clamps to 136.975 MHz, text below it to 118.000, and empty text gives
    // 118.000. txUnit starts at 1 so that its ending equal to amRxUnit shows the commit reset it.
    const Case cases[] = {{"150", 136975000}, {"100", 118000000}, {"121.5", 121500000}, {"", 118000000}};
    for (const Case& c : cases) {
        ChannelData vfo = amVfo(112000000);
        vfo.split = 1;
        vfo.txUnit = 1;
        enterTransmitFrequency(vfo, c.text, kPlain);
        EXPECT_EQ(vfo.txHz, c.txHz) << c.text;
        EXPECT_EQ(vfo.txUnit, vfo.amRxUnit);
    }
}

class VfoPageTest : public ::testing::Test {
protected:
    // Each test starts from fresh globals and the default image, with the system settings loaded
    // from it. The destructor resets the globals so that g_bDataChanged does not carry over to the
    // next test.
    VfoPageTest()
    {
        resetProgramState();
        image = defaultImage();
        system.load(image);
    }
    ~VfoPageTest() override { resetProgramState(); }

    MemoryImage image{};
    SystemSettings system;
};

TEST_F(VfoPageTest, ThePageWritesOnlyItsOwnRecordAndOnlyWhenDisplayed)
{
    // never is built for VFO A but never displayed, so its accept must leave the image unchanged
    // byte for byte.
    VfoPageRules never(VfoSettings::VfoA, system, {});
    VfoPageRules vfoB(VfoSettings::VfoB, system, {});
    vfoB.display(image);
    vfoB.commitText(kVfoBPageIds.receive, "121.5");
    EXPECT_EQ(vfoB.text(kVfoBPageIds.receive), "121.500");
    // 121.5 MHz is an AM frequency, yet the mode list stays disabled; the last test checks this in
    // every state.
    EXPECT_FALSE(vfoB.enabled(kVfoBPageIds.mode));

    MemoryImage expected = image;
    never.accept(image);
    EXPECT_EQ(image, expected);
    vfoB.accept(image);
    // Only VFO B's record bytes are copied from the result into expected, so a write anywhere else
    // fails the next check.
    std::copy_n(image.begin() + layout::kVfoB, layout::kRecordSize, expected.begin() + layout::kVfoB);
    EXPECT_EQ(image, expected);  // nothing outside VFO B's record
    EXPECT_EQ(g_bDataChanged, 1);

    VfoSettings stored(VfoSettings::VfoB);
    // Loading the record back shows that 121.5 MHz was stored and not only shown.
    stored.load(image, system);
    EXPECT_EQ(stored.channel.rxHz, 121500000);
}

TEST_F(VfoPageTest, OkWithoutChangeLeavesTheDataUnchanged)
{
    VfoPageRules page(VfoSettings::VfoA, system, {});
    page.display(image);
    page.accept(image);
    // With no edit between display and accept, the changed flag stays 0.
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST_F(VfoPageTest, ModeListStaysDisabledInEveryState)
{
    VfoPageRules page(VfoSettings::VfoA, system, {});
    page.display(image);
    // The texts cover the split range, the plain AM band, a value above the band and the band's
    // bottom edge.
    for (const char* text : {"110", "121.5", "150", "108"}) {
        page.commitText(kVfoAPageIds.receive, text);
        EXPECT_FALSE(page.enabled(kVfoAPageIds.mode)) << text;
        EXPECT_TRUE(page.enabled(kVfoAPageIds.receive)) << text;
    }
}

} // namespace
} // namespace kt57
