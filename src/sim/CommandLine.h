#pragma once
// The kt57sim program's options.

#include "SimulatedRadio.h"

#include <optional>
#include <string>
#include <vector>

namespace kt57 {

struct CommandLine {
    SimulatorOptions options;  // memory still the built-in image; main loads imagePath
    std::string imagePath;     // empty: the built-in default image
    std::string linkPath;      // empty: no symbolic link
    bool help = false;
};

// Reads the arguments after the program name. On a mistake returns nothing and `error` says what.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// The --help text: every option with what it does.
std::string usageText();

} // namespace kt57
