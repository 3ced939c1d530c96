/*
 * Produces the grid's cell texts, column widths and refresh lists from channel data, without any
 * widgets. channelCellText chooses by column number, and stepText decides whether a step column
 * shows a step name or dashes. Small constant arrays map each visibility item to its columns and
 * each edited column to the columns written again afterwards. The functions keep no state.
 */
#include "editor/ChannelCellText.h"

#include "model/TextFormat.h"
#include "model/ValueNames.h"

namespace kt57 {

namespace {

// A step column that does not apply to the channel's mode shows dashes, and a channel whose split
// is not 1 shows dashes for its transmit frequency.
constexpr const char* kNoStep = "----";
constexpr const char* kNoTransmit = "-------";

// A name from a fixed list; a stored value outside the list shows as an empty cell.
template <std::size_t N>
std::string nameOf(const std::array<const char*, N>& names, int value)
{
    // With -1 or N as the value, this returns "".
    return value >= 0 && value < static_cast<int>(N) ? names[static_cast<std::size_t>(value)] : "";
}

std::string flagText(int bit, const char* whenZero, const char* whenOne)
{
    return bit == 0 ? whenZero : whenOne;
}

std::string stepText(const ChannelData& channel, int column, int shownGroup)
{
    // An AM channel shows only the AM column (5). FM, WX and any channel in the weather group show
    // only the FM column (6), and other modes show both. For example, an FM channel's AM cell
    // reads "----".
    const bool amColumn = column == 5;
    bool showsStep = true;
    if (channel.mode == ModeAm)
        showsStep = amColumn;
    else if (channel.mode == ModeFm || channel.mode == ModeWx || shownGroup == GroupWeather)
        showsStep = !amColumn;
    if (!showsStep)
        return kNoStep;
    return amColumn ? nameOf(kAmStepNames, channel.amStep) : nameOf(kFmStepNames, channel.fmStep);
}

constexpr std::array<int, 1> kItem0Columns{1};
constexpr std::array<int, 1> kItem1Columns{2};
constexpr std::array<int, 2> kItem2Columns{3, 4};
constexpr std::array<int, 2> kItem3Columns{5, 6};
constexpr std::array<int, 1> kItem4Columns{7};
constexpr std::array<int, 1> kItem5Columns{8};
constexpr std::array<int, 1> kItem6Columns{9};
constexpr std::array<int, 1> kItem7Columns{10};

constexpr std::array<int, 0> kRewriteNone{};
constexpr std::array<int, 1> kRewrite2{2};
// An edited receive frequency rewrites the mode, both frequencies, both steps and the split.
constexpr std::array<int, 6> kRewrite3{1, 3, 4, 5, 6, 10};
constexpr std::array<int, 1> kRewrite4{4};
constexpr std::array<int, 4> kRewriteStep{5, 6, 3, 4};
constexpr std::array<int, 1> kRewrite7{7};
constexpr std::array<int, 1> kRewrite8{8};
constexpr std::array<int, 1> kRewrite9{9};
constexpr std::array<int, 2> kRewrite10{10, 4};

} // namespace

int columnWidthTwips(int column, std::span<const int, kItemCount> itemVisible)
{
    // A column outside 0..10 makes at() throw std::out_of_range. Column 4 follows ITEM2, so it is
    // 0 wide when that flag is 0.
    const GridColumn& layout = kGridColumns.at(static_cast<std::size_t>(column));
    const bool shown = layout.item < 0 || itemVisible[static_cast<std::size_t>(layout.item)] != 0;
    return shown ? layout.widthTwips : 0;
}

std::span<const int> itemColumns(int item)
{
    switch (item) {
    case 0: return kItem0Columns;
    case 1: return kItem1Columns;
    case 2: return kItem2Columns;
    case 3: return kItem3Columns;
    case 4: return kItem4Columns;
    case 5: return kItem5Columns;
    case 6: return kItem6Columns;
    case 7: return kItem7Columns;
    default: return {};
    }
}

int toggledItemFlag(int flag)
{
    // Only an exact 1 becomes 0; 0, 2 and -1 all become 1.
    return flag == 1 ? 0 : 1;
}

std::string groupName(int group)
{
    return nameOf(kGroupNames, group);
}

std::string groupLineText(int group)
{
    // The name is padded or cut to 13 characters. "MR GROUP" becomes a blank, the name, 5 spaces
    // and a blank: 15 characters in all.
    return printfText(" %-13.13s ", groupName(group).c_str());
}

std::string channelCellText(const ChannelData& channel, int index, int column, int shownGroup)
{
    switch (column) {
    case 0: return printfText("%d", ChannelTable::numberInGroup(index));
    case 1: return nameOf(kChannelModeNames, channel.mode);
    // The TAG is padded or cut to 8 characters.
    case 2: return printfText("%-8.8s", channel.tag.c_str());
    // A frequency of 145.5 shows as "145.500".
    case 3: return printfText("%7.3f", channel.rxMHz);
    case 4: return channel.split == 1 ? printfText("%7.3f", channel.txMHz) : kNoTransmit;
    case 5:
    case 6: return stepText(channel, column, shownGroup);
    // For the clock shift a 0 shows "v", which is the reverse of the two columns that follow.
    case 7: return flagText(channel.clockShift, "v", "-");
    case 8: return flagText(channel.tagDisplay, "-", "v");
    case 9: return flagText(channel.skip, "-", "v");
    case 10: return nameOf(kSplitNames, channel.split);
    default: return {};
    }
}

std::span<const int> columnsRewrittenAfter(int changed)
{
    switch (changed) {
    case 2: return kRewrite2;
    case 3: return kRewrite3;
    case 4: return kRewrite4;
    case 5:
    case 6: return kRewriteStep;
    case 7: return kRewrite7;
    case 8: return kRewrite8;
    case 9: return kRewrite9;
    case 10: return kRewrite10;
    default: return kRewriteNone;
    }
}

std::string comPortText(int comPort)
{
    return printfText("COM%d", comPort);
}

} // namespace kt57
