#pragma once
// Runs the built kt57 program as a person would from a shell.

#include <filesystem>
#include <string>

namespace kt57::test {

struct Kt57Run {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `kt57 <arguments>` (shell words) in `folder`, after the shell commands `setup`.
Kt57Run runKt57(const std::string& arguments, const std::filesystem::path& folder,
                const std::string& setup = "");

} // namespace kt57::test
