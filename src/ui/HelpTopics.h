#pragma once
// Which help page answers a topic number. The pages are HTML files shipped with the program;
// a page may answer several topics (a command and the dialog it opens).

#include <string>

namespace kt57 {

// The first page of the help: the contents.
inline constexpr const char* kContentsPage = "index.html";
// The page shown for a topic no page answers.
inline constexpr const char* kNoPageForTopic = "no-page.html";

// The page's file name; kNoPageForTopic when there is none. Commands have topic 0x10000 plus
// their id; dialogs, the main window and the grid columns have topics of their own.
std::string helpPageFor(int topic);

} // namespace kt57
