/*
 * Checks the frequency helpers. They parse megahertz text and doubles into whole hertz and round
 * to channel grids, with halves going up. They also name channels spaced 8333 Hz apart inside 25
 * kHz blocks, and classify or clamp a frequency under the band rules. In these tests the first
 * BandRules flag admits the weather frequencies and the second widens receive. The third widens
 * transmit only together with the second.
 */
#include "model/Frequency.h"

#include "model/ChannelData.h"

#include <gtest/gtest.h>

#include <array>

namespace kt57 {
namespace {

TEST(FrequencyText, ReadsDecimalTextAsWholeHertz)
{
    // Surrounding spaces are ignored and blank text reads as 0. Values such as 1180 or 12345.6
    // give kTextOutOfRangeHz rather than failing.
    const struct { const char* text; std::int32_t hz; } cases[] = {
        {"118", 118000000},       {"118.5", 118500000},   {"118.008333", 118008333},
        {"150.015", 150015000},   {"118.", 118000000},    {".5", 500000},
        {"1180", kTextOutOfRangeHz}, {"12345.6", kTextOutOfRangeHz},
        {" 121.5", 121500000},    {"121.5  ", 121500000}, {"  118 ", 118000000},
        {"", 0},                  {"   ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mhzTextToHz(c.text), c.hz) << c.text;
}

TEST(FrequencyText, DoubleGoesThroughSixDecimals)
{
    EXPECT_EQ(mhzToHz(118.008333), 118008333);
    EXPECT_EQ(mhzToHz(128.075), 128075000);
    EXPECT_EQ(mhzToHz(1000.0), kTextOutOfRangeHz);
}

TEST(ChannelName833, NamesEachChannelOfA25kHzBlock)
{
    // hz keeps the exact frequency while displayMHz carries the channel's name, so 118000000 shows
    // as 118.005 and 118025000 as 118.030.
    const struct { std::int32_t hz; double shown; } cases[] = {
        {118000000, 118.005}, {118008333, 118.010}, {118016666, 118.015}, {118025000, 118.030},
    };
    for (const auto& c : cases) {
        const RoundedFrequency r = roundTo833(c.hz);
        EXPECT_EQ(r.hz, c.hz);
        EXPECT_DOUBLE_EQ(r.displayMHz, c.shown) << c.hz;
    }
}

TEST(ChannelName833, BlockStartsThatDoublesGetWrongAreNamedOnWholeHertz)
{
    // 128.075 .. 134.200 MHz every 125 kHz come out one channel low in binary floating point.
    for (std::int32_t hz = 128075000; hz <= 134200000; hz += 125000) {
        const RoundedFrequency r = roundTo833(hz);
        EXPECT_EQ(r.hz, hz);
        // Compares in whole kilohertz: a block start is named 5 kHz up, so 128075000 must show as
        // (128075000 + 5000) / 1000 = 128080, that is 128.080.
        EXPECT_EQ(static_cast<std::int64_t>(r.displayMHz * 1000 + 0.5), (hz + 5000) / 1000) << hz;
    }
}

TEST(Rounding, HalfWayRoundsUp)
{
    // 150015000 lies exactly between 150010000 and 150020000 on the 10 kHz grid and goes up, while
    // one hertz less goes down. For the 8333 Hz channels the midpoint of 118000000 and 118008333
    // falls between 118004166 and 118004167.
    EXPECT_EQ(roundToGrid(150015000, 10000).hz, 150020000);
    EXPECT_EQ(roundToGrid(150014999, 10000).hz, 150010000);
    EXPECT_EQ(roundToGrid(118012500, 25000).hz, 118025000);
    EXPECT_DOUBLE_EQ(roundToGrid(118012500, 25000).displayMHz, 118.025);
    EXPECT_EQ(roundTo833(118004166).hz, 118000000);
    EXPECT_EQ(roundTo833(118004167).hz, 118008333);
}

TEST(Rounding, FmStepsFifteenAndTwentyUseFiveAndTenKilohertzGrids)
{
    const std::array<std::int32_t, 7> expected{5000, 10000, 12500, 5000, 10000, 25000, 50000};
    // Indices 3 and 4 reuse the 5 and 10 kHz grids of indices 0 and 1.
    for (int step = 0; step < 7; ++step)
        EXPECT_EQ(fmGridStep(step), expected[step]);
}

TEST(Classification, BandLimitsFollowReceiveExpansion)
{
    const BandRules plain{};
    const BandRules expanded{false, true, false};
    // Frequencies outside the bands are clamped to an edge. Without expansion, 150 MHz becomes AM
    // at 136975000. With expansion, 170 MHz becomes FM at 165000000, and 143990000 stays AM at
    // 143975000 instead of rounding into the FM range.
    const struct { std::int32_t hz; BandRules rules; int mode; std::int32_t result; } cases[] = {
        {150000000, plain, ModeAm, 136975000},    {150000000, expanded, ModeFm, 150000000},
        {170000000, expanded, ModeFm, 165000000}, {100000000, plain, ModeAm, 108000000},
        {143990000, expanded, ModeAm, 143975000}, {140000000, expanded, ModeAm, 140000000},
        {144000000, expanded, ModeFm, 144000000}, {136975000, plain, ModeAm, 136975000},
    };
    for (const auto& c : cases) {
        const ClassifiedFrequency r = classifyReceive(c.hz, AmStep25, 5, c.rules, {});
        EXPECT_EQ(r.mode, c.mode) << c.hz;
        EXPECT_EQ(r.frequency.hz, c.result) << c.hz;
    }
}

TEST(Classification, WeatherFrequencyBecomesWxOnlyWithWeatherBand)
{
    const std::array<std::int32_t, 2> weather{162550000, 162412500};
    const BandRules withWeather{true, false, false};
    // With the weather flag the frequency is WX and rounded half-up on 25 kHz, 162412500 going to
    // 162425000. Without the flag the same frequency is AM.
    const ClassifiedFrequency wx = classifyReceive(162412500, AmStep25, 5, withWeather, weather);
    EXPECT_EQ(wx.mode, ModeWx);
    EXPECT_EQ(wx.frequency.hz, 162425000);  // a 25 kHz grid
    EXPECT_EQ(classifyReceive(162412500, AmStep25, 5, BandRules{}, weather).mode, ModeAm);
}

TEST(Classification, AmOn833StepRoundsToChannels)
{
    const ClassifiedFrequency r = classifyReceive(118009000, AmStep833, 5, BandRules{}, {});
    EXPECT_EQ(r.frequency.hz, 118008333);
    EXPECT_DOUBLE_EQ(r.frequency.displayMHz, 118.010);
}

TEST(Transmit, ClampsToTheTransmitBand)
{
    const BandRules both{false, true, true};
    const BandRules txOnly{false, false, true};
    // Below the band clamps up to 118000000. Transmit expansion alone does not widen the band;
    // only with receive expansion does 140 MHz stay and 150 MHz clamp to 143975000.
    EXPECT_EQ(clampTransmit(0, AmStep25, BandRules{}).hz, 118000000);
    EXPECT_EQ(clampTransmit(140000000, AmStep25, BandRules{}).hz, 136975000);
    EXPECT_EQ(clampTransmit(140000000, AmStep25, both).hz, 140000000);
    EXPECT_EQ(clampTransmit(150000000, AmStep25, both).hz, 143975000);
    EXPECT_EQ(clampTransmit(140000000, AmStep25, txOnly).hz, 136975000);
    EXPECT_EQ(clampTransmit(118009000, AmStep833, BandRules{}).hz, 118008333);
}

TEST(Bands, AFrequencyIsWithinTheBandsClassificationKeepsItIn)
{
    const BandRules plain{};
    const BandRules expanded{true, true, true};
    const std::int32_t weather[] = {162550000};
    const struct {
        std::int32_t hz;
        bool plain;
        bool expanded;
    } cases[] = {
        {107975000, false, false}, {108000000, true, true},   {136975000, true, true},
        {137000000, false, true},  {143975000, false, true},  {143990000, false, false},
        {144000000, false, true},  {165000000, false, true},  {165005000, false, false},
        {162550000, false, true},
    };
    // 143990000 is out even with expansion, lying between 143975000 and 144000000, and 165005000
    // is above the top.
    for (const auto& c : cases) {
        EXPECT_EQ(withinReceiveBands(c.hz, plain, weather), c.plain) << c.hz;
        EXPECT_EQ(withinReceiveBands(c.hz, expanded, weather), c.expanded) << c.hz;
    }
    EXPECT_TRUE(withinReceiveBands(162550000, BandRules{true, false, false}, weather));
    EXPECT_FALSE(withinTransmitBand(117975000, plain));
    EXPECT_TRUE(withinTransmitBand(118000000, plain));
    EXPECT_TRUE(withinTransmitBand(136975000, plain));
    EXPECT_FALSE(withinTransmitBand(140000000, plain));
    EXPECT_TRUE(withinTransmitBand(143975000, expanded));
}

} // namespace
} // namespace kt57
