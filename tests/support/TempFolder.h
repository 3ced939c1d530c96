/*
 * Gives each test a folder of its own under the system temporary directory and removes it, with
 * everything in it, when the object goes. WorkingDirectory switches the process's current
 * directory and puts the old one back. The free functions read and write whole files in binary
 * mode, byte for byte or as text. A WorkingDirectory inside a TempFolder should be declared after
 * it, so that it is destroyed first and the folder is not removed while it is still the current
 * directory.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards, and raw file access.
// Header-only, so that the tests of every folder can use it.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace kt57::test {

using Bytes = std::vector<std::uint8_t>;

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kt57-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, hence the writable buffer; on failure it throws,
        // so no TempFolder exists without a folder.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        m_path = pattern;
    }
    ~TempFolder()
    {
        // The error_code overloads keep the destructor from throwing; a failure is ignored and may
        // leave the folder behind.
        std::error_code ignored;
        // A test may have taken the write permission away.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Names a file inside the folder, e.g. folder / "a.K57" gives "<folder>/a.K57".
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Makes `folder` the working directory for the life of the object.
class WorkingDirectory {
public:
    // The previous directory is recorded before the switch so that the destructor can return to
    // it.
    explicit WorkingDirectory(const std::filesystem::path& folder)
        : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingDirectory() { std::filesystem::current_path(m_previous); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path m_previous;
};

inline Bytes readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Iterating the stream buffer keeps every byte, whitespace included; a file that cannot be
    // opened gives an empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeText(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every name in `folder`, sorted.
inline std::vector<std::string> folderContents(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator lists entries in no fixed order; sorting lets tests compare the list
    // with an expected one.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace kt57::test
