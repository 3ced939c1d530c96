/*
 * Checks CMSFlexGrid, a grid with a flex-grid-like interface over a QTableWidget. Its row numbers
 * count the fixed heading rows, which the table does not hold as rows, and column widths are given
 * in twips. The current cell, the selection and its clip text, per-cell colours and the
 * RowColChange, KeyDown and KeyPress signals are read back through that interface while clicks and
 * keys go to the table.
 */
#include "editor/CMSFlexGrid.h"

#include "support/gui/GuiTestSupport.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kt57 {
namespace {


// A grid of 2 heading rows and 4 data rows by 3 columns, cells named by row and column.
class FlexGridTest : public testing::Test {
protected:
    // Six grid rows with two fixed give four table rows. Each cell holds its own row and column,
    // such as r3c2, so every text checked names its cell. The grid is shown so that clicks land on
    // cells.
    FlexGridTest()
    {
        grid.SetRows(6);
        grid.SetCols(3);
        grid.SetFixedRows(2);
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 3; ++col)
                grid.SetTextMatrix(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
        grid.resize(400, 300);
        grid.show();
    }

    // Grid rows count the two heading rows, so grid row 2 is table row 0.
    QPoint cellCentre(int row, int col) const
    {
        return grid.table()->visualRect(grid.table()->model()->index(row - 2, col)).center();
    }

    CMSFlexGrid grid;
};

TEST_F(FlexGridTest, RowsCountTheHeadingRows)
{
    EXPECT_EQ(grid.GetRows(), 6);
    EXPECT_EQ(grid.GetCols(), 3);
    EXPECT_EQ(grid.GetFixedRows(), 2);
    EXPECT_EQ(grid.table()->rowCount(), 4);
    EXPECT_EQ(grid.GetTextMatrix(0, 1), "r0c1");
    EXPECT_EQ(grid.GetTextMatrix(5, 2), "r5c2");

    grid.SetRows(12);
    EXPECT_EQ(grid.GetRows(), 12);
    EXPECT_EQ(grid.GetTextMatrix(11, 0), "");
}

// 1080 twips show as 72 pixels, 15 twips to a pixel here, and read back as 1080. A width of 0
// hides the column; a non-zero width shows it again.
TEST_F(FlexGridTest, WidthsAreTwipsAndZeroHidesTheColumn)
{
    grid.SetColWidth(1, 1080);
    EXPECT_EQ(grid.table()->columnWidth(1), 72);
    EXPECT_EQ(grid.GetColWidth(1), 1080);

    grid.SetColWidth(1, 0);
    EXPECT_TRUE(grid.table()->isColumnHidden(1));
    EXPECT_EQ(grid.GetColWidth(1), 0);

    grid.SetColWidth(1, 480);
    EXPECT_FALSE(grid.table()->isColumnHidden(1));
    EXPECT_EQ(grid.GetColWidth(1), 480);
}

TEST_F(FlexGridTest, HeadingRowsCannotBecomeTheCurrentCell)
{
    // Row 1 is a heading row, so SetRow(1) leaves the cursor on row 3.
    grid.SetRow(3);
    grid.SetCol(2);
    grid.SetRow(1);
    EXPECT_EQ(grid.GetRow(), 3);
    EXPECT_EQ(grid.GetText(), "r3c2");

    // A click in the headings leaves the cursor where it is but names the heading row.
    auto* headings = grid.table()->horizontalHeader();
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, QPoint(headings->sectionPosition(0) + 5, 3));
    EXPECT_EQ(grid.GetRow(), 3);
    EXPECT_EQ(grid.GetMouseRow(), 0);
}

// A click sets both the cursor and the mouse row and column; it may raise RowColChange more than
// once, so the count is only bounded, while SetRow raises it exactly once.
TEST_F(FlexGridTest, ClicksMoveTheCursorAndRaiseRowColChange)
{
    QObject probe;
    int changes = 0;
    QObject::connect(&grid, &CMSFlexGrid::RowColChange, &probe, [&] { ++changes; });
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(4, 1));
    EXPECT_EQ(grid.GetRow(), 4);
    EXPECT_EQ(grid.GetCol(), 1);
    EXPECT_EQ(grid.GetMouseRow(), 4);
    EXPECT_EQ(grid.GetMouseCol(), 1);
    EXPECT_GE(changes, 1);

    changes = 0;
    grid.SetRow(5);
    EXPECT_EQ(changes, 1);
}

// The clip joins the cells of a row with tabs and the rows with carriage returns. A shift-click on
// (2,0) selects back to the cursor at (3,1), which RowSel and ColSel still give.
TEST_F(FlexGridTest, ClipGivesTheSelectedTexts)
{
    grid.SetRow(3);
    grid.SetCol(1);
    EXPECT_EQ(grid.GetClip(), "r3c1");

    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(2, 0));
    EXPECT_EQ(grid.GetRowSel(), 3);
    EXPECT_EQ(grid.GetColSel(), 1);
    EXPECT_EQ(grid.GetClip(), "r2c0\tr2c1\rr3c0\tr3c1");
}

// While drawing is off the cursor moves as ever (RowColChange each time); the selection is the
// current cell again once drawing resumes.
TEST_F(FlexGridTest, CursorMovesWithDrawingOffEndWithTheCurrentCellSelected)
{
    QObject probe;
    int changes = 0;
    QObject::connect(&grid, &CMSFlexGrid::RowColChange, &probe, [&] { ++changes; });
    grid.SetRedraw(false);
    grid.SetRow(4);
    grid.SetCol(2);
    grid.SetCol(1);
    // Three moves raise three signals even with drawing off.
    EXPECT_EQ(changes, 3);
    grid.SetRedraw(true);

    EXPECT_EQ(grid.GetRow(), 4);
    EXPECT_EQ(grid.GetCol(), 1);
    EXPECT_EQ(grid.GetRowSel(), 4);
    EXPECT_EQ(grid.GetColSel(), 1);
    EXPECT_EQ(grid.GetClip(), "r4c1");
    EXPECT_EQ(grid.table()->selectedItems().size(), 1);
}

// The colour set on (2,0) stays with that cell; moving to column 1 shows the normal colour.
TEST_F(FlexGridTest, ForeColorBelongsToTheCurrentCellOnly)
{
    grid.SetRow(2);
    grid.SetCol(0);
    grid.SetCellForeColor({QPalette::Disabled, QPalette::Text});
    EXPECT_EQ(grid.GetCellForeColor().group, QPalette::Disabled);
    grid.SetCol(1);
    EXPECT_EQ(grid.GetCellForeColor().group, QPalette::Current);
}

// KeyDown carries the key and 1 or 0 for Shift; KeyPress comes only for a character key, so Down
// raises none.
TEST_F(FlexGridTest, TypingRaisesKeyDownAndKeyPress)
{
    QObject probe;
    std::vector<std::pair<int, int>> downs;
    std::vector<int> presses;
    QObject::connect(&grid, &CMSFlexGrid::KeyDown, &probe,
                     [&](int key, int shift) { downs.emplace_back(key, shift); });
    QObject::connect(&grid, &CMSFlexGrid::KeyPress, &probe, [&](int character) { presses.push_back(character); });
    test::keyClickWithHeldModifiers(grid.table(), Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QTest::keyClick(grid.table(), Qt::Key_Down);
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{Qt::Key_A, 1}, {Qt::Key_Down, 0}}));
    EXPECT_EQ(presses, std::vector<int>{'A'});
}

// Column 0 is 900 twips wide, so column 1 starts at least that far in.
TEST_F(FlexGridTest, CellPlaceIsInTwipsWithinTheControl)
{
    grid.SetRow(2);
    grid.SetCol(1);
    grid.SetColWidth(0, 900);
    grid.SetColWidth(1, 1200);
    EXPECT_EQ(grid.GetCellWidth(), 1200);
    EXPECT_GE(grid.GetCellLeft(), 900);
    EXPECT_GT(grid.GetCellTop(), 0);   // below the heading rows
    EXPECT_GT(grid.GetCellHeight(), 0);
}

} // namespace
} // namespace kt57
