#pragma once
// Reads the maintenance password: from the terminal without echo, or one line of standard
// input when it is not a terminal (for scripts).

#include <optional>
#include <string>

namespace kt57 {

// Returns nothing when no line could be read (end of input).
std::optional<std::string> readPassword(const std::string& prompt);

} // namespace kt57
