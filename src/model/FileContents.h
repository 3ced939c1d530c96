#pragma once
// Whether a file already holds what would be written to it: such a write changes nothing and
// can be left out, sparing a flush to disk.

#include <filesystem>
#include <string_view>

namespace kt57 {

// True when `path` is a regular file (symbolic links followed) that holds exactly `contents`.
bool fileHolds(const std::filesystem::path& path, std::string_view contents);

} // namespace kt57
