/*
 * Drives ChannelGrid over a CMSFlexGrid that is never shown: initialise sets the grid up for the
 * given item flags, drawRow writes one channel into a grid row, redrawAfterChange rewrites only
 * the cells a change touches and recolours the row, and applyItemWidths sets an item's column
 * widths from its flag.
 */
#include "editor/CMSFlexGrid.h"
#include "editor/ChannelGrid.h"

#include "support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt57 {
namespace {

constexpr std::array<int, 8> kAllShown{1, 1, 1, 1, 1, 1, 1, 1};

// MR channel 1 drawn into row 2 of a freshly initialised grid.
class ChannelGridTest : public testing::Test {
protected:
    // The channel is filled in before the grid is initialised and drawn; SetRows(4) leaves room
    // for grid rows 2 and 3 under the headings.
    ChannelGridTest()
    {
        ChannelData& channel = table.entries[0];
        channel.tag = "TWR";
        channel.rxMHz = 118.1;
        channel.txMHz = 121.9;
        channels.initialise(kAllShown);
        grid.SetRows(4);
        channels.drawRow(table, 0, 2);
    }

    // Marks every cell of row 2, then redraws after a change to `changed`; gives the columns
    // whose text was written again.
    std::vector<int> rewrittenAfter(int changed)
    {
        // Every column of row 2 gets the marker, so any cell no longer reading "old" was written
        // by the redraw.
        for (int col = 0; col < 11; ++col)
            grid.SetTextMatrix(2, col, QStringLiteral("old"));
        channels.redrawAfterChange(table, 0, 2, changed);
        std::vector<int> rewritten;
        for (int col = 0; col < 11; ++col)
            if (grid.GetTextMatrix(2, col) != "old")
                rewritten.push_back(col);
        return rewritten;
    }

    // The colour is read from the current cell, so the cursor is moved there first.
    CellColour colourAt(int row, int col)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        return grid.GetCellForeColor();
    }

    ChannelTable table;
    CMSFlexGrid grid;
    ChannelGrid channels{grid};
};

// Redrawn after a change to split (column 10), the transmit cell shows the stored 121.9 MHz
// instead of dashes.
TEST_F(ChannelGridTest, SplitShowsTheTransmitFrequency)
{
    EXPECT_EQ(grid.GetTextMatrix(2, 4), "-------");
    table.entries[0].split = 1;
    channels.redrawAfterChange(table, 0, 2, 10);
    EXPECT_EQ(grid.GetTextMatrix(2, 4), "121.900");
    EXPECT_EQ(grid.GetTextMatrix(2, 10), "Split");
}

TEST_F(ChannelGridTest, AChangeRewritesOnlyTheDependentCells)
{
    EXPECT_EQ(rewrittenAfter(3), (std::vector<int>{1, 3, 4, 5, 6, 10}));
    EXPECT_EQ(rewrittenAfter(6), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(rewrittenAfter(10), (std::vector<int>{4, 10}));
    EXPECT_EQ(rewrittenAfter(1), std::vector<int>{});
}

// Changing the empty flag writes no text, yet all 11 cells take the disabled colour, and the
// normal one again once it is cleared.
TEST_F(ChannelGridTest, EmptyFlagChangeRecoloursTheWholeRowOnly)
{
    table.entries[0].empty = 1;
    EXPECT_EQ(rewrittenAfter(0), std::vector<int>{});
    for (int col = 0; col < 11; ++col)
        EXPECT_EQ(colourAt(2, col).group, QPalette::Disabled) << "column " << col;

    table.entries[0].empty = 0;
    channels.redrawAfterChange(table, 0, 2, 0);
    for (int col = 0; col < 11; ++col)
        EXPECT_EQ(colourAt(2, col).group, QPalette::Current) << "column " << col;
}

// Table index 1 drawn into row 3 shows channel 2, and the cursor ends on column 0 of that row
// whatever column it was on.
TEST_F(ChannelGridTest, DrawingARowLeavesTheCursorAtItsStart)
{
    grid.SetRow(3);
    grid.SetCol(7);
    channels.drawRow(table, 1, 3);
    EXPECT_EQ(grid.GetRow(), 3);
    EXPECT_EQ(grid.GetCol(), 0);
    EXPECT_EQ(grid.GetTextMatrix(3, 0), "2");
}

// Item 3 owns the two step columns, 5 and 6: flag 0 gives them no width, flag 1 gives back 720.
TEST_F(ChannelGridTest, ItemWidthsFollowTheirFlag)
{
    std::array<int, 8> flags = kAllShown;
    flags[3] = 0;
    channels.applyItemWidths(3, flags);
    EXPECT_EQ(grid.GetColWidth(5), 0);
    EXPECT_EQ(grid.GetColWidth(6), 0);
    EXPECT_EQ(grid.GetColWidth(7), 480);   // other items keep theirs
    flags[3] = 1;
    channels.applyItemWidths(3, flags);
    EXPECT_EQ(grid.GetColWidth(5), 720);
}

} // namespace
} // namespace kt57
