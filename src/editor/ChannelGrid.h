#pragma once
// The channel grid on CMSFlexGrid: its structure and headings, one row per channel of the group
// on show, empty slots greyed, and the cells rewritten after a change to one field.

#include "model/ChannelTable.h"

#include <array>

namespace kt57 {

class CMSFlexGrid;

class ChannelGrid {
public:
    explicit ChannelGrid(CMSFlexGrid& grid) : m_grid(grid) {}

    // Structure, widths from the visibility flags, alignment, merging and headings.
    void initialise(const std::array<int, 8>& itemVisible);
    // Columns 0..10 of table entry `index` into grid row `row`, and the row's colour.
    void drawRow(const ChannelTable& table, int index, int row);
    // After field column `changed` of table entry `index` (in grid row `row`) was edited.
    void redrawAfterChange(const ChannelTable& table, int index, int row, int changed);
    // The widths of the columns of ITEM<item> under its flag.
    void applyItemWidths(int item, const std::array<int, 8>& itemVisible);

private:
    int widthTwips(int column, const std::array<int, 8>& itemVisible) const;
    void writeCell(const ChannelTable& table, int index, int row, int column);
    void colourRow(const ChannelData& channel, int row);

    CMSFlexGrid& m_grid;
};

} // namespace kt57
