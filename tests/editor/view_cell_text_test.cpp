/*
 * Checks the text functions behind the channel grid without any widget: channelCellText turns a
 * channel, its table index, a column and the shown group into the cell's text; groupLineText gives
 * the padded group name; columnWidthTwips gives a column's width from the eight item flags;
 * toggledItemFlag flips a flag; itemColumns and kGridColumns map items to columns;
 * columnsRewrittenAfter lists the cells to redraw after a change; comPortText names a port.
 */
#include "editor/ChannelCellText.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt57 {
namespace {

// A channel with just the mode and the two steps set; every other field keeps its default.
ChannelData channel(int mode, int amStep, int fmStep)
{
    ChannelData data;
    data.mode = mode;
    data.amStep = amStep;
    data.fmStep = fmStep;
    return data;
}

// One string for each of the grid's columns, in column order.
std::vector<std::string> rowTexts(const ChannelData& data, int index, int group)
{
    std::vector<std::string> texts;
    for (int column = 0; column < kGridColumnCount; ++column)
        texts.push_back(channelCellText(data, index, column, group));
    return texts;
}

// Index 0 in the MR group is channel 1. On a simplex AM channel the Transmit and FM step cells
// show dashes, and each flag of 1 shows "v".
TEST(ChannelCellText, ASimplexAmChannelRow)
{
    ChannelData data = channel(ModeAm, AmStep833, 2);
    data.tag = "TOWER";
    data.rxMHz = 118.005;
    data.txMHz = 121.5;
    data.clockShift = 0;
    data.tagDisplay = 1;
    data.skip = 1;
    EXPECT_EQ(rowTexts(data, 0, GroupMr),
              (std::vector<std::string>{"1", "AM", "TOWER   ", "118.005", "-------", "8.33k", "----", "v", "v",
                                        "v", "Simplex"}));
}

// Index 152 in the BOOK group is channel 3, the group starting at 150. The tag is cut to eight
// characters, a transmit frequency below 10 is padded to seven, and an FM channel shows dashes for
// its AM step.
TEST(ChannelCellText, ASplitFmChannelRowInTheBookGroup)
{
    ChannelData data = channel(ModeFm, AmStep25, 2);
    data.tag = "ABCDEFGHIJ";
    data.rxMHz = 145.5;
    data.txMHz = 9.125;
    data.split = 1;
    EXPECT_EQ(rowTexts(data, 152, GroupBook),
              (std::vector<std::string>{"3", "FM", "ABCDEFGH", "145.500", "  9.125", "----", "12.5k", "-", "-",
                                        "-", "Split"}));
}

// Columns 5 and 6 are the AM and FM steps; fmStep 6 shows as 50k. Mode 3 shows both steps except
// in the weather group, where the AM step is dashed as for weather mode.
TEST(ChannelCellText, StepCellsFollowTheModeAndTheGroupOnShow)
{
    struct Case {
        int mode;
        int group;
        const char* amColumn;
        const char* fmColumn;
    };
    const Case cases[] = {
        {ModeAm, GroupMr, "25k", "----"},
        {ModeFm, GroupMr, "----", "50k"},
        {ModeWx, GroupWeather, "----", "50k"},
        {3, GroupWeather, "----", "50k"},
        {3, GroupMr, "25k", "50k"},
        {3, GroupBook, "25k", "50k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " group " << c.group);
        const ChannelData data = channel(c.mode, AmStep25, 6);
        EXPECT_EQ(channelCellText(data, 0, 5, c.group), c.amColumn);
        EXPECT_EQ(channelCellText(data, 0, 6, c.group), c.fmColumn);
    }
}

TEST(ChannelCellText, StoredValuesOutsideTheNameListsShowNoName)
{
    // Three bits hold the FM step, so an image can carry 7, which has no name.
    ChannelData data = channel(3, AmStep25, 7);
    // Mode 3 has no name in the mode column either.
    EXPECT_EQ(channelCellText(data, 0, 1, GroupMr), "");
    EXPECT_EQ(channelCellText(data, 0, 6, GroupMr), "");
}

// Numbers restart in each group: index 149 is MR 150, 150 is BOOK 1, and 259 is WEATHER 10, so
// that group starts at 250.
TEST(ChannelCellText, ChannelNumbersCountWithinTheGroup)
{
    const ChannelData data;
    EXPECT_EQ(channelCellText(data, 149, 0, GroupMr), "150");
    EXPECT_EQ(channelCellText(data, 150, 0, GroupBook), "1");
    EXPECT_EQ(channelCellText(data, 259, 0, GroupWeather), "10");
}

TEST(ChannelCellText, GroupLinePadsTheNameToThirteenCharacters)
{
    EXPECT_EQ(groupLineText(GroupMr), " MR GROUP      ");
    EXPECT_EQ(groupLineText(GroupBook), " BOOK GROUP    ");
    EXPECT_EQ(groupLineText(GroupWeather), " WEATHER GROUP ");
}

// Column 2 belongs to item 1, columns 3 and 4 to item 2 (flag 0, so hidden) and column 10 to item
// 7, whose flag 2 still shows it at 960.
TEST(ChannelCellText, ColumnWidthsFollowTheirFlags)
{
    std::array<int, kItemCount> flags{1, 1, 0, 1, 1, 1, 1, 2};
    EXPECT_EQ(columnWidthTwips(0, flags), 720);
    EXPECT_EQ(columnWidthTwips(2, flags), 1080);
    EXPECT_EQ(columnWidthTwips(3, flags), 0);
    EXPECT_EQ(columnWidthTwips(4, flags), 0);
    EXPECT_EQ(columnWidthTwips(10, flags), 960);   // any non-zero flag shows its column
    flags.fill(0);
    EXPECT_EQ(columnWidthTwips(0, flags), 720);    // the channel number is always shown
}

// Only exactly 1 turns into 0; any other value, even 2 or -1, turns into 1.
TEST(ChannelCellText, ToggleTurnsOnlyOneIntoZero)
{
    EXPECT_EQ(toggledItemFlag(1), 0);
    EXPECT_EQ(toggledItemFlag(0), 1);
    EXPECT_EQ(toggledItemFlag(2), 1);
    EXPECT_EQ(toggledItemFlag(-1), 1);
}

// Each of columns 1 to 10 belongs to exactly one item, visited in column order; column 0 belongs
// to none.
TEST(ChannelCellText, ItemsOwnTheirColumns)
{
    std::vector<int> all;
    for (int item = 0; item < kItemCount; ++item) {
        for (int column : itemColumns(item)) {
            EXPECT_EQ(kGridColumns[static_cast<std::size_t>(column)].item, item);
            all.push_back(column);
        }
    }
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Indexed by changed column: 0 and 1 rewrite nothing, a receive change (3) rewrites the mode, both
// frequencies, both steps and split. The order counts, as the vectors are compared whole.
TEST(ChannelCellText, ColumnsRewrittenAfterAChange)
{
    const std::vector<std::vector<int>> expected{
        {}, {}, {2}, {1, 3, 4, 5, 6, 10}, {4}, {5, 6, 3, 4}, {5, 6, 3, 4}, {7}, {8}, {9}, {10, 4},
    };
    for (int changed = 0; changed < kGridColumnCount; ++changed) {
        const auto columns = columnsRewrittenAfter(changed);
        EXPECT_EQ(std::vector<int>(columns.begin(), columns.end()), expected[static_cast<std::size_t>(changed)])
            << "column " << changed;
    }
}

// The number is not padded.
TEST(ChannelCellText, ComPortText)
{
    EXPECT_EQ(comPortText(1), "COM1");
    EXPECT_EQ(comPortText(16), "COM16");
}

} // namespace
} // namespace kt57
