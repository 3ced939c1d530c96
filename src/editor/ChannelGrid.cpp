/*
 * Lays out the channel grid through CMSFlexGrid and writes its cells. initialise sets the columns,
 * widths and two heading rows; drawRow fills one grid row from a table entry; redrawAfterChange
 * rewrites only the cells an edited field affects. Cell texts come from channelCellText, and a
 * row's colour depends on the entry's empty flag. colourRow moves the grid's current cell, so it
 * hides the focus rectangle while it works.
 */
#include "editor/ChannelGrid.h"

#include "editor/CMSFlexGrid.h"
#include "editor/ChannelCellText.h"
#include "model/ChannelEdits.h"

#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace kt57 {

namespace {

constexpr int kCentreTop = 3;
constexpr int kMergeRestrictColumns = 3;
// Empty slots are greyed like inactive text; every other row has the ordinary text colour.
constexpr CellColour kEmptySlotColour{QPalette::Disabled, QPalette::Text};
constexpr CellColour kChannelColour{QPalette::Current, QPalette::Text};

} // namespace

// The twips were chosen for a narrow 8-point font; the desktop's font is wider, and a TAG cut
// short ("APPROA…") is of no use. So the TAG column is never narrower than a TAG of eight of the
// widest characters with the cell's margins.
int ChannelGrid::widthTwips(int column, const std::array<int, 8>& itemVisible) const
{
    // A width of 0 marks a hidden column, so it stays 0 and the TAG minimum is never applied to
    // it.
    const int twips = columnWidthTwips(column, itemVisible);
    if (column != ColumnTag || twips == 0)
        return twips;
    const QTableWidget& table = *m_grid.table();
    // The margin counts the focus-frame margin plus one pixel on each side, then one pixel more.
    const int margins = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 1;
    const int fullTag = table.fontMetrics().horizontalAdvance(QString(kTagLength, QLatin1Char('W'))) + margins;
    // The pixel width becomes twips so it compares with the layout's value; the wider of the two
    // wins.
    return std::max(twips, fullTag * kTwipsPerPixel);
}

void ChannelGrid::initialise(const std::array<int, 8>& itemVisible)
{
    // Heading rows plus a single body row; OnUpdate later sets the count for the group on show.
    m_grid.SetRows(kGridHeadingRows + 1);
    m_grid.SetCols(kGridColumnCount);
    m_grid.SetFixedRows(kGridHeadingRows);
    m_grid.SetGridLinesFixed(0);
    m_grid.SetMergeCells(kMergeRestrictColumns);
    for (int row = 0; row < kGridHeadingRows; ++row)
        m_grid.SetMergeRow(row, true);
    for (int column = 0; column < kGridColumnCount; ++column) {
        const GridColumn& layout = kGridColumns[static_cast<std::size_t>(column)];
        m_grid.SetColWidth(column, widthTwips(column, itemVisible));
        m_grid.SetColAlignment(column, kCentreTop);
        m_grid.SetTextMatrix(0, column, QString::fromLatin1(layout.heading0));
        m_grid.SetTextMatrix(1, column, QString::fromLatin1(layout.heading1));
    }
}

void ChannelGrid::drawRow(const ChannelTable& table, int index, int row)
{
    writeCell(table, index, row, 0);
    // table.entries.at throws std::out_of_range when `index` is outside the table.
    colourRow(table.entries.at(static_cast<std::size_t>(index)), row);
    for (int column = 1; column < kGridColumnCount; ++column)
        writeCell(table, index, row, column);
}

void ChannelGrid::redrawAfterChange(const ChannelTable& table, int index, int row, int changed)
{
    // An edit to column 0 rewrites no text, only the row's colour.
    if (changed == 0) {
        colourRow(table.entries.at(static_cast<std::size_t>(index)), row);
        return;
    }
    for (int column : columnsRewrittenAfter(changed))
        writeCell(table, index, row, column);
}

void ChannelGrid::applyItemWidths(int item, const std::array<int, 8>& itemVisible)
{
    // Recomputed through widthTwips, so a shown TAG column keeps its minimum width.
    for (int column : itemColumns(item))
        m_grid.SetColWidth(column, widthTwips(column, itemVisible));
}

void ChannelGrid::writeCell(const ChannelTable& table, int index, int row, int column)
{
    const ChannelData& channel = table.entries.at(static_cast<std::size_t>(index));
    m_grid.SetTextMatrix(row, column,
                         QString::fromStdString(channelCellText(channel, index, column, table.currentGroup)));
}

void ChannelGrid::colourRow(const ChannelData& channel, int row)
{
    const CellColour colour = channel.empty != 0 ? kEmptySlotColour : kChannelColour;
    // SetRow and SetCol move the current cell, and SetCellForeColor colours that cell; the focus
    // rectangle is hidden while the cell moves.
    m_grid.SetFocusRect(0);
    m_grid.SetRow(row);
    // The loop runs from the last column down, so it leaves column 0 as the current column.
    for (int column = kGridColumnCount - 1; column >= 0; --column) {
        m_grid.SetCol(column);
        m_grid.SetCellForeColor(colour);
    }
    m_grid.SetFocusRect(1);
}

} // namespace kt57
