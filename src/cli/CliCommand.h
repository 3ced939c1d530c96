#pragma once
// One command of the kt57 tool, as the dispatcher lists, checks and runs it.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kt57::cli {

enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

// Where a command writes: results to `out`, messages to `err`.
struct Console {
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    std::string_view name;
    std::string_view arguments;     // as the usage line shows them, e.g. "IN OUT"
    std::size_t minArguments;
    std::size_t maxArguments;
    std::string_view summary;       // one line in the command list
    std::string_view description;   // what `kt57 help NAME` adds below the usage line
    // Runs with the arguments after the command name, already counted; returns an ExitStatus.
    int (*run)(const std::vector<std::string>& arguments, const Console& console);
};

} // namespace kt57::cli
