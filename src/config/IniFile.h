#pragma once
// A settings file in INI form: sections in [brackets] and key=value lines. Section and key
// names match without regard to case. Writing changes only the lines of the keys set; every
// other line (unknown sections and keys, comments, blank lines) is written back as it was read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt57 {

class IniFile {
public:
    enum class LoadResult { Loaded, Missing, Unreadable };

    // Replaces the contents with the file's; a missing or unreadable file leaves them empty.
    LoadResult load(const std::filesystem::path& path);
    // Writes the contents over `path` in one step; false (the old file untouched) on failure.
    bool save(const std::filesystem::path& path) const;

    static IniFile parse(std::string_view text);
    std::string text() const;

    // The value of the first such key in the first such section, without surrounding blanks.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The value read as a decimal integer: blanks, an optional sign, then digits up to the first
    // other character; no digits read as 0. An absent key gives `defaultValue`.
    int intValue(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets the key, adding it at the end of its section, and the section at the end of the
    // file, when they are not there yet.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    void setInt(std::string_view section, std::string_view key, int value);

private:
    struct Line {
        std::string text;   // as read, or as rebuilt after the value was set
        std::string key;    // empty for a line that is not a key=value line
        std::string value;
    };
    struct Section {
        std::string name;
        std::string header;  // the [name] line as read
        std::vector<Line> lines;
    };

    Section* findSection(std::string_view name);
    const Section* findSection(std::string_view name) const;

    std::vector<Line> m_preamble;  // lines before the first section; never looked up
    std::vector<Section> m_sections;
};

} // namespace kt57
