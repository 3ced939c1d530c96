#pragma once
// `kt57win --pdf OUT.pdf [FILE.K57]`: the printed report of FILE.K57 (without it, of the image
// the program starts with) written to OUT.pdf, with no window and beside any running copy.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kt57 {

inline constexpr const char* kPdfSwitch = "--pdf";

// Runs with the arguments after the switch; messages go to `err`. Returns the exit status:
// 0 written, 1 not (the message says why). Needs the Qt application object.
int runPdfCommand(const std::vector<std::string>& arguments,
                  const std::filesystem::path& programDirectory, std::ostream& err);

} // namespace kt57
