/*
 * Removes the data-folder option and, only if it was given, makes the remaining arguments absolute
 * and switches into the data folder.
 */
#include "DataFolderStart.h"

#include "config/DataFolder.h"

#include <algorithm>
#include <filesystem>

namespace kt57 {

bool enterDataFolderIfAsked(std::vector<std::string>& arguments, std::string& error)
{
    const auto removed = std::remove(arguments.begin(), arguments.end(), kDataFolderOption);
    if (removed == arguments.end())
        return true;
    arguments.erase(removed, arguments.end());

    std::error_code problem;
    // This runs before current_path changes, because absolute() resolves against the starting
    // directory; an argument that cannot be resolved keeps its text.
    for (std::string& argument : arguments)
        if (const std::filesystem::path absolute = std::filesystem::absolute(argument, problem); !problem)
            argument = absolute.string();
    const std::filesystem::path folder = dataFolder();
    std::filesystem::create_directories(folder, problem);
    if (!problem)
        std::filesystem::current_path(folder, problem);
    if (problem) {
        error = folder.string() + ": " + problem.message();
        return false;
    }
    return true;
}

} // namespace kt57
