#pragma once
// The kt57 tool's command dispatcher: help, usage errors, and the commands themselves.

#include <ostream>
#include <string>
#include <vector>

namespace kt57::cli {

// Runs the tool on `arguments` (without the program name) and returns the exit status:
// 0 done, 1 the command failed (its message is on `err`), 2 a usage error.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace kt57::cli
