/*
 * Creates a uniquely named folder under the system temporary directory and deletes it, with
 * everything in it, on destruction. Also provides whole-file binary read and write helpers.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kt57::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kt57-test-XXXXXX").string();
    // mkdtemp overwrites the X's in the buffer, so pattern itself becomes the folder's path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // A test may have taken the write permission away.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    // Errors are swallowed so the destructor never throws.
    std::filesystem::remove_all(m_path, ignored);
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeFile(const std::filesystem::path& path, std::string_view contents)
{
    // trunc replaces any earlier contents rather than appending.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

} // namespace kt57::test
