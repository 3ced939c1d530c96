#pragma once
// Pasting a text into a cell of the grid, without the grid: every column takes the texts the
// grid shows in it, through the same rules as typing or choosing. A channel number pasted into
// the channel-number column copies that channel's shown fields after a question.

#include "ChannelEdits.h"
#include "ProgramState.h"
#include "Prompts.h"

#include <span>
#include <string>
#include <string_view>

namespace kt57 {

using ItemFlags = std::span<const int, kItemCount>;

// The names a paste takes in the undo history: a channel copy, or any other paste.
inline constexpr const char* kCopyChannelAction = "Copy Channel";
inline constexpr const char* kPasteAction = "Paste";

// Applies `text` to column `column` (1..10) of table entry `index`. A refused paste changes
// nothing and beeps (twice on a WEATHER channel's columns other than SKIP). A transmit
// frequency on a channel that is not AM with split beeps but counts as applied.
EditOutcome pasteCellText(ChannelTable& table, const SystemSettings& system, int index, int column,
                          std::string_view text);

// Applies `text`, the absolute number (1..260) of another channel, to the channel-number cell
// of `index`: asks through `prompts` whether to copy, and on Yes copies the fields of the
// columns that `itemVisible` shows. No copies nothing but counts as applied.
EditOutcome pasteChannelReference(ChannelTable& table, int index, std::string_view text,
                                  ItemFlags itemVisible, Prompts& prompts);

// The grid's Paste: the channel reference for column 0, the cell text for the others.
EditOutcome pasteText(ChannelTable& table, const SystemSettings& system, int index, int column,
                      std::string_view text, ItemFlags itemVisible, Prompts& prompts);

// Copies the fields of channel `source` that the shown columns hold to `destination`, as they
// are: nothing is rounded or checked. A WX destination takes nothing.
void copyVisibleFields(ChannelTable& table, int source, int destination, ItemFlags itemVisible);

// What Copy puts on the clipboard for a channel-number cell: the absolute number, 1..260.
std::string channelReferenceText(int index);
// The channel as the copy question names it: "MR GROUP:Ch 5".
std::string channelLabel(int index);

} // namespace kt57
