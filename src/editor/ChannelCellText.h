#pragma once
// What the channel grid shows: its columns with their headings and widths, the text of every
// cell, the group line, and which cells a change to one field rewrites. No widgets here.

#include "model/ChannelTable.h"
#include "model/ProgramState.h"

#include <array>
#include <span>
#include <string>

namespace kt57 {

inline constexpr int kGridColumnCount = 11;
inline constexpr int kGridHeadingRows = 2;

struct GridColumn {
    const char* heading0;   // top heading row; equal neighbours merge into one cell
    const char* heading1;
    int widthTwips;
    int item;               // visibility flag ITEM<item>, or -1 for a column always shown
};

inline constexpr std::array<GridColumn, kGridColumnCount> kGridColumns{{
    {"", "Chn", 720, -1},
    {"", "Mode", 480, 0},
    {"", "TAG", 1080, 1},
    {"Frequency", "Receive", 1080, 2},
    {"Frequency", "Transmit", 1080, 2},
    {"step", "AM", 720, 3},
    {"step", "FM", 720, 3},
    {"Clk", "Sft", 480, 4},
    {"Tag", "Alp", 480, 5},
    {"", "SKIP", 720, 6},
    {"", "split", 960, 7},
}};

// The width column `column` has under the visibility flags: its own, or 0 when hidden.
int columnWidthTwips(int column, std::span<const int, kItemCount> itemVisible);

// The columns that show ITEM<item>.
std::span<const int> itemColumns(int item);

// A View > Item toggle: a flag that was 1 becomes 0, any other value becomes 1.
int toggledItemFlag(int flag);

// "MR GROUP", "BOOK GROUP" or "WEATHER GROUP".
std::string groupName(int group);
// The group line above the grid: the group's name padded to 13 characters between blanks.
std::string groupLineText(int group);

// The text of column `column` for table entry `index`, with `shownGroup` the group on show.
std::string channelCellText(const ChannelData& channel, int index, int column, int shownGroup);

// The columns rewritten after field column `changed` of a channel was edited, in order.
// Column 0 (the empty flag) rewrites no text: only the row's colour changes.
std::span<const int> columnsRewrittenAfter(int changed);

// The header's COM port value.
std::string comPortText(int comPort);

} // namespace kt57
