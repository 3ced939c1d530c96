#pragma once
// What each help topic number is about. The help file's own viewer does not exist on Linux, so
// the program's help window names the topic asked for and what it covers.

#include <string>
#include <vector>

namespace kt57 {

struct HelpTopicText {
    std::string title;  // a short name, such as "Get Started"
    std::string about;  // one line on what the topic covers
};

// Commands and controls have topic 0x10000 plus their id and are described by their string-table
// text; dialogs, the main window and the grid columns have topics of their own.
HelpTopicText describeHelpTopic(int topic);

// The topics the help contents list, in order.
const std::vector<int>& helpContentsTopics();

} // namespace kt57
