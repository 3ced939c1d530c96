#pragma once
// Which help the main window opens for a topic number.

namespace kt57 {

inline constexpr int kCommandTopicBase = 0x10000;
// F1 on the channel grid asks for this plus the current column.
inline constexpr int kGridColumnTopicBase = 300;

// The topic of a command: 0x10000 plus its id.
int commandHelpTopic(int commandId);

// The topics the main window shows as the help contents instead: the About and Help Topics
// commands and the toolbar's docking areas.
bool opensHelpContents(int topic);

} // namespace kt57
