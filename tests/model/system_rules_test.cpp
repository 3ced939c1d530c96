// The System Parameters dialog's rules: the Current Mode list, the mode rule, the enable masks,
// Book Only, the expansion change flags and what OK re-rounds, and Cancel.

#include "model/ChannelRecord.h"
#include "model/Document.h"
#include "model/ProgramState.h"
#include "model/SystemRules.h"
#include "model/VfoSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace kt57 {
namespace {

// Row numbers count from 0; each row's control id is kSystemFirstListId plus the row.
constexpr int listId(int row)
{
    return kSystemFirstListId + row;
}

// Global program state such as g_bDataChanged is reset before and after each test, because the
// rules read and set it. data starts as the decoded default image.
class SystemRulesTest : public ::testing::Test {
protected:
    SystemRulesTest()
    {
        resetProgramState();
        data.image = defaultImage();
        unpackImage(data);
    }
    ~SystemRulesTest() override { resetProgramState(); }

    // The image as a file would hold it after `edit` changed the settings and channels.
    void load(const std::function<void(SystemSettings&, ChannelTable&)>& edit)
    {
        edit(data.system, data.table);
        // Packing and then unpacking leaves data.system and data.table as decoding would give
        // them, after the store rules have rewritten any values.
        packImage(data);
        unpackImage(data);
    }

    void setVfo(VfoSettings::Which which, const std::function<void(ChannelData&)>& edit)
    {
        // VFO settings live in the image itself, so a VFO is edited by a load from data.image, a
        // change, and a store back into it.
        VfoSettings vfo(which);
        vfo.load(data.image, data.system);
        edit(vfo.channel);
        vfo.store(data.image, data.system);
    }

    ChannelData vfo(VfoSettings::Which which)
    {
        VfoSettings vfo(which);
        vfo.load(data.image, data.system);
        return vfo.channel;
    }

    std::vector<int> enabledRows(const SystemParameterRules& rules) const
    {
        std::vector<int> rows;
        for (int row = 0; row < kSystemRowCount; ++row)
            if (rules.enabled(listId(row)))
                rows.push_back(row);
        return rows;
    }

    ImageData data;
};

void setSplit(ChannelData& channel, std::int32_t rxHz, std::int32_t txHz)
{
    // The fields are set directly without rounding, so out-of-range frequencies can be placed for
    // the re-rounding tests.
    channel.mode = ModeAm;
    channel.rxHz = rxHz;
    channel.split = 1;
    channel.txHz = txHz;
}

void setFm(ChannelData& channel, std::int32_t rxHz)
{
    channel.mode = ModeFm;
    channel.rxHz = rxHz;
}

TEST_F(SystemRulesTest, CurrentModeListOffersWxOnlyWithTheWeatherBand)
{
    for (const int weatherBand : {0, 1}) {
        load([&](SystemSettings& system, ChannelTable&) { system.weatherBand = weatherBand; });
        const SystemParameterRules rules(data, false);
        // The items are padded to seven characters, and WX is offered fourth only when the weather
        // band is on.
        const std::vector<std::string> expected =
            weatherBand ? std::vector<std::string>{"VFO    ", "MR     ", "Book MR", "WX     "}
                        : std::vector<std::string>{"VFO    ", "MR     ", "Book MR"};
        EXPECT_EQ(rules.controls()[RowCurrentMode].items, expected) << weatherBand;
    }
}

TEST_F(SystemRulesTest, OpeningRewritesWxWithoutWeatherBandAsVfoAndClearsTheReservedFlag)
{
    data.image[7] &= ~0x04;  // weather band off
    data.image[44] = 0x08;   // WX
    data.image[46] |= 0x01;
    // Unpacking without a pack keeps the invalid WX-without-band state and the set reserved bit in
    // the data.
    unpackImage(data);

    // Constructing the rules rewrites byte 44 to VFO and clears the reserved bit, yet leaves
    // g_bDataChanged at 0.
    const SystemParameterRules rules(data, false);

    EXPECT_EQ(rules.selection(listId(RowCurrentMode)), SystemSettings::ModeVfo);
    EXPECT_EQ(data.image[44] & 0xB8, 0x80);
    EXPECT_EQ(data.image[46] & 0x01, 0);
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST_F(SystemRulesTest, WxAndEmergencyForceDualWatchOffAndDisableIt)
{
    struct Case {
        std::vector<std::pair<int, int>> choices;  // row, index
        bool dualWatchEnabled;
    };
    const Case cases[] = {
        {{{RowCurrentMode, SystemSettings::ModeWx}}, false},
        {{{RowEmergencyMode, 1}}, false},
        {{{RowCurrentMode, SystemSettings::ModeWx}, {RowCurrentMode, SystemSettings::ModeMr}}, true},
        {{{RowEmergencyMode, 1}, {RowEmergencyMode, 0}}, true},
        {{{RowEmergencyMode, 1}, {RowCurrentMode, SystemSettings::ModeMr}}, false},
        // Receive Expansion and Book Only keep the mode's rule.
        {{{RowEmergencyMode, 1}, {RowReceiveExpansion, 0}}, false},
        {{{RowEmergencyMode, 1}, {RowBookOnly, 0}}, false},
    };
    // Every case starts in VFO, without emergency, with the band on and dual watch on, and applies
    // its choices in order. WX or emergency forces dual watch to 0 and disables it; leaving both
    // enables it again but does not turn it back on.
    for (const Case& c : cases) {
        load([](SystemSettings& system, ChannelTable&) {
            system.currentMode = SystemSettings::ModeVfo;
            system.emergencyMode = 0;
            system.weatherBand = 1;
            system.bookOnly = 0;
            system.receiveExpansion = 1;
            system.dualWatch = 1;
        });
        SystemParameterRules rules(data, true);
        ASSERT_TRUE(rules.enabled(listId(RowDualWatch)));
        for (const auto& [row, index] : c.choices)
            rules.select(listId(row), index);
        EXPECT_EQ(rules.enabled(listId(RowDualWatch)), c.dualWatchEnabled) << c.choices.size();
        EXPECT_EQ(data.system.dualWatch, 0);  // enabling it again does not turn it back on
        EXPECT_EQ(g_bDataChanged, 1);
        // The flag is cleared so that each round checks its own selections.
        g_bDataChanged = 0;
    }
}

// The mask has one bit per enabled row. Maintenance adds 1920 (0x780), for example 13 against
// 1933; Book Only removes 18 and emergency removes 16 from 1951. Turning Receive Expansion off
// masks with 0x6FF, which drops the 256 bit.
TEST_F(SystemRulesTest, EnableMasksByBookOnlyModeRuleAndReceiveExpansion)
{
    struct Case {
        int bookOnly, emergency, receiveExpansion;
        bool maintenance;
        int mask;
    };
    const Case cases[] = {
        {1, 0, 1, true, 1933}, {1, 0, 1, false, 13},   {0, 0, 1, true, 1951},
        {0, 0, 1, false, 31},  {0, 1, 1, true, 1935},  {0, 1, 1, false, 15},
        {0, 0, 0, true, 1951 & 0x6FF},  {1, 0, 0, true, 1933 & 0x6FF},
    };
    for (const Case& c : cases) {
        load([&](SystemSettings& system, ChannelTable&) {
            system.bookOnly = c.bookOnly;
            system.emergencyMode = c.emergency;
            system.receiveExpansion = c.receiveExpansion;
        });
        const SystemParameterRules rules(data, c.maintenance);
        EXPECT_EQ(rules.enableMask(), c.mask) << c.bookOnly << c.emergency << c.receiveExpansion << c.maintenance;
        // Pitch Control and Weather Band are never enabled, whatever the case.
        EXPECT_FALSE(rules.enabled(listId(RowPitchControl)));
        EXPECT_FALSE(rules.enabled(listId(RowWeatherBand)));
    }
}

TEST_F(SystemRulesTest, RowsShownByMaintenanceModeAndPitchControlNever)
{
    const SystemParameterRules normal(data, false);
    const SystemParameterRules maintenance(data, true);
    for (int row = 0; row < kSystemRowCount; ++row) {
        // The rows from Weather Band through Receive Expansion appear only in maintenance mode.
        const bool band = row >= RowWeatherBand && row <= RowReceiveExpansion;
        EXPECT_EQ(normal.shown(listId(row)), row != RowPitchControl && !band) << row;
        EXPECT_EQ(maintenance.shown(listId(row)), row != RowPitchControl) << row;
    }
}

TEST_F(SystemRulesTest, BookOnlyOnChoosesBookMrAndLeavesThreeRowsOutsideMaintenance)
{
    load([](SystemSettings& system, ChannelTable&) {
        system.bookOnly = 0;
        system.currentMode = SystemSettings::ModeMr;
        system.dualWatch = 1;
    });
    SystemParameterRules rules(data, false);
    rules.select(listId(RowBookOnly), 1);

    // Turning Book Only on moves MR to Book MR and turns dual watch off.
    EXPECT_EQ(data.system.currentMode, SystemSettings::ModeBookMr);
    EXPECT_EQ(data.system.dualWatch, 0);
    // Outside maintenance, only VFO A/B, Emergency Mode and ANL Status stay enabled.
    EXPECT_EQ(enabledRows(rules), (std::vector<int>{RowVfoAB, RowEmergencyMode, RowAnlStatus}));
}

TEST_F(SystemRulesTest, ReceiveExpansionDisableTurnsTxExpansionOffAndDisablesIt)
{
    load([](SystemSettings& system, ChannelTable&) {
        system.bookOnly = 0;
        system.receiveExpansion = 1;
        system.txExpansion = 1;
    });
    SystemParameterRules rules(data, true);
    ASSERT_TRUE(rules.enabled(listId(RowTxExpansion)));

    rules.select(listId(RowReceiveExpansion), 0);

    EXPECT_EQ(data.system.txExpansion, 0);
    EXPECT_FALSE(rules.enabled(listId(RowTxExpansion)));
    // The changed flags follow the rows that were selected: TX Expansion was turned off only as a
    // side effect, so its flag stays false.
    EXPECT_TRUE(rules.receiveExpansionChanged());
    EXPECT_FALSE(rules.txExpansionChanged());
}

TEST_F(SystemRulesTest, OkAfterReceiveExpansionDisableReroundsChannelsAndVfos)
{
    constexpr int kMrFm = 0, kMrSplit = 1, kMrWeather = 2, kBook = 150, kWeather = 250;
    load([&](SystemSettings& system, ChannelTable& table) {
        system.weatherBand = 1;
        system.receiveExpansion = 1;
        system.txExpansion = 1;
        setFm(table.entries[kMrFm], 150000000);
        setSplit(table.entries[kMrSplit], 112000000, 140000000);
        // An MR channel on a WEATHER frequency decodes as WX, as the assertion below checks.
        table.entries[kMrWeather].rxHz = table.entries[kWeather].rxHz;
        table.entries[kBook].rxHz = 140000000;
    });
    setVfo(VfoSettings::VfoA, [](ChannelData& vfo) { setFm(vfo, 150000000); });
    setVfo(VfoSettings::VfoB, [](ChannelData& vfo) { setSplit(vfo, 112000000, 140000000); });
    const std::int32_t weatherHz = data.table.entries[kWeather].rxHz;
    ASSERT_EQ(data.table.entries[kMrWeather].mode, ModeWx);

    SystemParameterRules rules(data, true);
    rules.select(listId(RowReceiveExpansion), 0);
    // OK re-rounds the table and both VFOs to the limits without expansion. For example, FM 150
    // MHz becomes AM 136975000 on the 25 kHz step, and a split keeps its receive frequency while
    // its 140 MHz transmit frequency drops to 136975000.
    rules.accept();

    const auto& entries = data.table.entries;
    // The Receive Expansion (0x04) and TX Expansion (0x01) bits of byte 47 are both cleared.
    EXPECT_EQ(data.image[47] & 0x05, 0);
    // Out of the FM band: AM with the AM defaults, as the program reads such a record back.
    EXPECT_EQ(entries[kMrFm].rxHz, 136975000);
    EXPECT_EQ(entries[kMrFm].mode, ModeAm);
    EXPECT_EQ(entries[kMrFm].amStep, AmStep25);
    EXPECT_EQ(entries[kBook].rxHz, 136975000);
    EXPECT_EQ(entries[kMrSplit].rxHz, 112000000);
    EXPECT_EQ(entries[kMrSplit].split, 1);
    EXPECT_EQ(entries[kMrSplit].txHz, 136975000);
    // WEATHER receive frequencies stay, and so does a memory channel on one of them.
    EXPECT_EQ(entries[kWeather].rxHz, weatherHz);
    EXPECT_EQ(entries[kMrWeather].rxHz, weatherHz);
    EXPECT_EQ(entries[kMrWeather].mode, ModeWx);

    const ChannelData vfoA = vfo(VfoSettings::VfoA);
    EXPECT_EQ(vfoA.mode, ModeAm);
    EXPECT_EQ(vfoA.rxHz, 136975000);
    EXPECT_EQ(vfo(VfoSettings::VfoB).txHz, 136975000);
}

// TX Expansion starts off. OK re-rounds the transmit frequency to 136975000 only when the row was
// selected and ends at 0. With no selection, or with a selection that ends at 1, the 140 MHz
// frequency stays.
TEST_F(SystemRulesTest, TxExpansionReroundsTransmitOnlyWhenItEndsDisabledAfterAChange)
{
    struct Case {
        std::vector<int> choices;
        bool rerounded;
    };
    const Case cases[] = {
        {{}, false},
        {{1}, false},
        {{1, 0}, true},  // off, on, off: the same value, but changed
    };
    for (const Case& c : cases) {
        load([](SystemSettings& system, ChannelTable& table) {
            system.receiveExpansion = 1;
            system.txExpansion = 0;
            setSplit(table.entries[1], 112000000, 130000000);
        });
        // A transmit frequency the table holds beyond the limit shows whether OK re-rounds.
        data.table.entries[1].txHz = 140000000;
        SystemParameterRules rules(data, true);
        for (const int index : c.choices)
            rules.select(listId(RowTxExpansion), index);
        rules.accept();

        EXPECT_EQ(data.table.entries[1].txHz, c.rerounded ? 136975000 : 140000000) << c.choices.size();
        EXPECT_EQ(data.table.entries[1].rxHz, 112000000);
        // Any selection marks the row as changed, even one that returns to the opening value.
        EXPECT_EQ(rules.txExpansionChanged(), !c.choices.empty());
    }
}

TEST_F(SystemRulesTest, CancelDecodesTheImageAgainAndKeepsTheDataChangedFlag)
{
    load([](SystemSettings& system, ChannelTable&) {
        system.bookOnly = 0;
        system.receiveExpansion = 1;
    });
    const SystemSettings opened = data.system;
    SystemParameterRules rules(data, true);
    const MemoryImage image = data.image;
    rules.select(listId(RowAnlStatus), 1);
    rules.select(listId(RowBookOnly), 1);
    rules.select(listId(RowReceiveExpansion), 0);

    // Cancel decodes data.system again from the unchanged image, undoing the selections.
    // g_bDataChanged, which the selections set, stays 1.
    rules.cancel();

    EXPECT_EQ(data.image, image);
    EXPECT_EQ(data.system.anlStatus, opened.anlStatus);
    EXPECT_EQ(data.system.bookOnly, 0);
    EXPECT_EQ(data.system.receiveExpansion, 1);
    EXPECT_EQ(g_bDataChanged, 1);
}

} // namespace
} // namespace kt57
