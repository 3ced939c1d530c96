#pragma once
// The option the installed desktop entry starts the program with. The program keeps its
// settings file and default image in its working directory; a desktop menu would start it in
// the home folder and scatter them there, so the entry asks for the program's data folder
// instead. Started from a terminal without the option, nothing changes.

#include <string>
#include <string_view>
#include <vector>

namespace kt57 {

inline constexpr std::string_view kDataFolderOption = "--data-folder";

// Takes the option out of `arguments`. When it was there: makes the other arguments (the file
// to open) absolute paths from the folder the program was started in, makes the data folder
// (dataFolder()) if it is missing and enters it. False, with `error` saying why, when the folder
// could not be made or entered; the program then runs where it was started.
bool enterDataFolderIfAsked(std::vector<std::string>& arguments, std::string& error);

} // namespace kt57
