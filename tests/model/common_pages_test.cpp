// The Common sheet's pages: loading on first display, storing on OK only when displayed, the
// data-changed flag only for a changed page, the shown and enabled rules, Temperature Offset.

#include "model/CommonPages.h"
#include "model/ProgramState.h"

#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace kt57 {
namespace {

class CommonPagesTest : public ::testing::Test {
protected:
    // g_bDataChanged is program-wide, so it is reset before and after each test to keep one test's
    // accept from leaking into the next.
    CommonPagesTest() { resetProgramState(); }
    ~CommonPagesTest() override { resetProgramState(); }

    // WX Mode 3, Sidetone byte 7 and PTT Key Dial Lock code 0: values a store rewrites.
    static MemoryImage imageWithOddValues()
    {
        MemoryImage image = test::patternImage(7);
        // Bits 4..5 of byte 123 hold WX Mode; setting both gives 3, a value outside the page's
        // list.
        image[123] = static_cast<std::uint8_t>((image[123] & ~0x30) | 0x30);
        image[81] = 7;
        image[112] &= ~0x07;
        return image;
    }
};

// Page 0 is Display/Sound, 1 is TX/RX and any other number Key Set; every call builds a fresh page
// that has not been displayed yet.
std::unique_ptr<SheetPageRules> makePage(int page, PageConditions conditions)
{
    switch (page) {
    case 0:
        return std::make_unique<DisplaySoundPageRules>(conditions);
    case 1:
        return std::make_unique<TxRxPageRules>(conditions);
    default:
        return std::make_unique<KeySetPageRules>(conditions);
    }
}

TEST_F(CommonPagesTest, APageNeverDisplayedLeavesItsBytesEvenAfterOk)
{
    for (int page = 0; page < 3; ++page) {
        MemoryImage image = imageWithOddValues();
        const MemoryImage before = image;
        // accept on a page never displayed writes nothing, even the values a displayed page would
        // force.
        makePage(page, {})->accept(image);
        EXPECT_EQ(image, before) << page;
    }
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST_F(CommonPagesTest, OkWithoutChangeStoresTheForcedValuesButLeavesDataUnchanged)
{
    MemoryImage image = imageWithOddValues();
    // The three pages take the one image in turn, each displaying and then accepting with no
    // choice made, so the forced values are written but nothing counts as a change.
    for (int page = 0; page < 3; ++page) {
        auto rules = makePage(page, {});
        rules->display(image);
        rules->accept(image);
    }
    EXPECT_EQ(image[123] & 0x30, 0);   // WX Mode "ch"
    EXPECT_EQ(image[81], 0);           // Sidetone Level 1
    EXPECT_EQ(image[112] & 0x07, 2);   // Key Lock
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST_F(CommonPagesTest, OnlyAChangedPageMarksTheDataChanged)
{
    MemoryImage image = imageWithOddValues();
    TxRxPageRules txRx({});
    KeySetPageRules keySet({});
    txRx.display(image);
    keySet.display(image);
    // Control 4749 is VOX; item 1 sets bit 7 of byte 120 once the Key Set page is accepted.
    keySet.select(4749, 1);  // VOX on

    // TX/RX was displayed but not changed, so its accept leaves the flag at 0 even while another
    // page holds a change.
    txRx.accept(image);
    EXPECT_EQ(g_bDataChanged, 0);
    keySet.accept(image);
    EXPECT_EQ(g_bDataChanged, 1);
    EXPECT_EQ(image[120] & 0x80, 0x80);
}

TEST_F(CommonPagesTest, DisplayLoadsOnceAndShowsWxModeOutsideItsListAsCh)
{
    MemoryImage image = imageWithOddValues();
    DisplaySoundPageRules page({});
    page.display(image);
    // The stored WX Mode 3 has no entry in the list, so the selection falls back to item 0, "ch".
    EXPECT_EQ(page.selection(4711), 0);
    page.select(4713, 2);  // MR Mode TAG
    // A second display does not reload from the image; if it did, the TAG choice for control 4713
    // would be lost.
    page.display(image);   // shown again: keeps what was chosen
    EXPECT_EQ(page.selection(4713), 2);
}

TEST_F(CommonPagesTest, ControlsShownAndEnabledByWeatherBandAndMaintenanceMode)
{
    struct Case {
        int page;
        int id;
        bool shown;
        bool enabledPlain;        // no weather band, normal mode
        bool enabledWeather;      // weather band, normal mode
        bool enabledMaintenance;  // no weather band, maintenance mode
    };
    // Each row gives a control's visibility and its enabled state under the three page conditions;
    // hidden controls are never enabled. PageConditions takes the weather band first and
    // maintenance mode second.
    const Case cases[] = {
        {0, 4700, true, true, true, true},      // SCAN Pause LAMP
        {0, 4705, false, false, false, false},  // PA Monitor
        {0, 4710, false, false, false, false},  // Sensor Type
        {0, 4711, true, false, true, false},    // WX Mode
        {0, 4714, true, false, false, true},    // Sidetone Level
        {1, 4722, true, true, true, true},      // RX Save
        {2, 4743, false, false, false, false},  // [USER1] Key
        {2, 4746, true, false, true, false},    // Weather Alert Function
        {2, 4747, false, false, false, false},  // Temperature Unit
        {2, kTemperatureOffsetId, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A new page is built for each query so that no condition set carries over.
        EXPECT_EQ(makePage(c.page, {})->shown(c.id), c.shown) << c.id;
        EXPECT_EQ(makePage(c.page, {})->enabled(c.id), c.enabledPlain) << c.id;
        EXPECT_EQ(makePage(c.page, {true, false})->enabled(c.id), c.enabledWeather) << c.id;
        EXPECT_EQ(makePage(c.page, {false, true})->enabled(c.id), c.enabledMaintenance) << c.id;
    }
}

TEST_F(CommonPagesTest, ListsOfferTheRadiosValues)
{
    const DisplaySoundPageRules display({});
    const TxRxPageRules txRx({});
    const KeySetPageRules keySet({});
    EXPECT_EQ(display.controls().size(), 17u);
    // The last Display/Sound control is AF Volume, one item per level 0..31.
    EXPECT_EQ(display.controls().back().items.size(), 32u);  // AF Volume 0..31
    EXPECT_EQ(txRx.controls()[4].items[2], "1,5 Sec");
    // The list ends with an empty item after the four labels, and the comparison expects it.
    EXPECT_EQ(keySet.controls()[5].items, (std::vector<std::string>{"off", "Beep", "LED Flash",
                                                                     "Beep + LED Flash", ""}));
    EXPECT_EQ(keySet.controls()[10].items.front(), "1");  // VOX Sensitivity 1..8
}

TEST(TemperatureOffset, RoundsToOneDecimalAndClamps)
{
    // Positive text rounds to the nearest tenth with .x5 going up (1.25 gives 1.3), while negative
    // text keeps only its first decimal (-1.29 gives -1.2). Results are clamped to -12.8..12.7.
    // Text with no number, such as "" or "-", gives 0.0, and a leading "+", a leading space or a
    // bare ".5" is accepted.
    const struct {
        const char* text;
        double offset;
    } cases[] = {
        {"1.24", 1.2},  {"1.25", 1.3},   {"1.29", 1.3},   {"0.04", 0.0},  {"-1.25", -1.2},
        {"-1.29", -1.2}, {"-0.05", 0.0}, {"12.7", 12.7},  {"12.75", 12.7}, {"99", 12.7},
        {"-12.8", -12.8}, {"-13", -12.8}, {"+2.5", 2.5},  {" 3", 3.0},     {"", 0.0},
        {"-", 0.0},      {".5", 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(temperatureOffsetFromText(c.text), c.offset) << c.text;
}

TEST_F(CommonPagesTest, KeySetPageShowsTheTemperatureOffsetWithOneDecimal)
{
    KeySetPageRules page({});
    MemoryImage image{};
    // An all-zero image shows an offset of 0.0.
    page.display(image);
    EXPECT_EQ(page.text(kTemperatureOffsetId), "0.0");
    // The committed text is rounded as in the TemperatureOffset cases, so -3.46 becomes -3.4, and
    // the new value counts as a change when the page is accepted.
    page.commitText(kTemperatureOffsetId, "-3.46");
    EXPECT_EQ(page.text(kTemperatureOffsetId), "-3.4");
    page.accept(image);
    EXPECT_EQ(g_bDataChanged, 1);
}

} // namespace
} // namespace kt57
