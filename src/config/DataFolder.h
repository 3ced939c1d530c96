#pragma once
// The program's folder in the user's data folder (the XDG base directory for data): the
// backups made before every Download live there, and a start from the desktop menu uses it as
// the working directory.

#include <filesystem>

namespace kt57 {

// $XDG_DATA_HOME/kt57win; ~/.local/share/kt57win when XDG_DATA_HOME is unset, empty or not an
// absolute path. Not created here.
std::filesystem::path dataFolder();

// dataFolder()/backups.
std::filesystem::path backupFolder();

} // namespace kt57
