#pragma once
// The .K57 file a command saves into.

#include <ostream>
#include <string>
#include <string_view>

namespace kt57::cli {

// After a refused or failed save to `path`: a line saying why when `path` is not a regular
// file (a folder, a FIFO, a device), which the program's own message leaves unsaid.
void explainUnsavedTarget(std::string_view command, const std::string& path, std::ostream& err);

} // namespace kt57::cli
