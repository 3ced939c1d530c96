#pragma once
// The report's channel pages: every listed channel of the table, 70 rows a page, under a
// header block, with a line naming the group before the first channel of each group.

#include "model/ChannelData.h"
#include "model/ChannelTable.h"

#include <string>
#include <vector>

namespace kt57 {

inline constexpr int kRowsPerChannelPage = 70;

// The channels the report lists: those whose slot holds a channel with a frequency.
int listedChannelCount(const ChannelTable& table);

// The lines of channel page `channelPage` (0 for the report's second page): the header block,
// then up to 70 rows with their group lines.
std::vector<std::string> channelPageLines(const ChannelTable& table, int channelPage);

// The row of table entry `index`, 61 characters wide (62 for the FM step "12.5k").
std::string channelRow(const ChannelData& channel, int index);

} // namespace kt57
