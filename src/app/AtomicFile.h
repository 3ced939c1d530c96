#pragma once
// Replaces a file's contents in one step: the new contents go to a temporary file in the same
// folder, which is then renamed over the old file, so the file is always either the old one or
// the new one, never a part of either.

#include <filesystem>
#include <string_view>

namespace kt57 {

// Returns false, with the old file as it was and no temporary file left behind, when any step
// fails (folder not writable, disk full, path names a folder).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

} // namespace kt57
