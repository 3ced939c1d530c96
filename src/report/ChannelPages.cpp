#include "ChannelPages.h"

#include "model/TextFormat.h"
#include "ReportValueTexts.h"

#include <algorithm>

namespace kt57 {
namespace {

constexpr const char* kHeader[] = {
    "*****************   CHANNEL DATA  ***************************",
    "     M                                          C T S        ",
    "     o                                          L A K        ",
    "     d            F R E Q U E N C Y    S t e p  K G I        ",
    " CH  e    TAG     Receive  Transmit   AM    FM  S A P  Split ",
    "-------------------------------------------------------------",
};

constexpr const char* kGroupLines[kGroupCount] = {"***MR***", "***Book MR***", "***Weather***"};

// The line drawn before entry `index` when the entry is listed: the group's name before the
// group's first entry, none before any other.
const char* groupLine(int index)
{
    for (int group = 0; group < kGroupCount; ++group)
        if (index == kGroupStart[group])
            return kGroupLines[group];
    return nullptr;
}

const char* flagMark(bool set)
{
    return set ? "X" : "-";
}

// A channel the report lists: its slot holds a channel and it has a frequency.
bool isListedChannel(const ChannelData& channel)
{
    return channel.empty == 0 && (channel.rxHz != 0 || channel.txHz != 0);
}

} // namespace

int listedChannelCount(const ChannelTable& table)
{
    return static_cast<int>(
        std::count_if(table.entries.begin(), table.entries.end(), isListedChannel));
}

std::vector<std::string> channelPageLines(const ChannelTable& table, int channelPage)
{
    std::vector<std::string> lines(std::begin(kHeader), std::end(kHeader));
    int toSkip = channelPage * kRowsPerChannelPage;
    int rows = 0;
    for (int index = 0; index < kChannelCount && rows < kRowsPerChannelPage; ++index) {
        const ChannelData& channel = table.entries[index];
        if (!isListedChannel(channel))
            continue;
        if (toSkip > 0) {
            --toSkip;
            continue;
        }
        if (const char* group = groupLine(index))
            lines.emplace_back(group);
        lines.push_back(channelRow(channel, index));
        ++rows;
    }
    return lines;
}

std::string channelRow(const ChannelData& channel, int index)
{
    const bool am = channel.mode == ModeAm;
    const bool fm = channel.mode == ModeFm;
    std::string row = printfText("%-3d", ChannelTable::numberInGroup(index));
    row += printfText(" %-2s ", valueName(report::kChannelMode, channel.mode));
    row += printfText(" %-8s ", channel.tag.c_str());
    row += printfText(" %-7.3f ", channel.rxMHz);
    row += channel.split == 1 ? printfText(" %-7.3f ", channel.txMHz) : " ---.--- ";
    // The dashes fill the column as a step text would, keeping the row as wide as the header.
    row += printfText(" %-5s ", am ? valueName(report::kAmStep, channel.amStep) : "----");
    row += printfText(" %-4s ", fm ? valueName(report::kFmStep, channel.fmStep) : "----");
    row += printfText("%-2s", flagMark(channel.clockShift == 0));
    row += printfText("%-2s", flagMark(channel.tagDisplay != 0));
    row += printfText("%-2s", flagMark(channel.skip != 0));
    row += printfText("%-7s", valueName(report::kSplit, channel.split));
    return row;
}

} // namespace kt57
