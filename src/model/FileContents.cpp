/*
 * Compares a file's size with `contents` first, and reads and compares its bytes only when the
 * sizes agree.
 */
#include "FileContents.h"

#include <fstream>
#include <iterator>
#include <string>

namespace kt57 {

bool fileHolds(const std::filesystem::path& path, std::string_view contents)
{
    std::error_code error;
    // Any status error, such as a missing file, returns false.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) != contents.size() ||
        error)
        return false;
    std::ifstream in(path, std::ios::binary);
    const std::string held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !in.bad() && held == contents;
}

} // namespace kt57
