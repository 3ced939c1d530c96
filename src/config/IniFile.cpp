/*
 * Reads, edits and writes INI text while keeping the original text of every line. parse splits the
 * text into a preamble and sections; each line keeps its raw text, plus a trimmed key and value
 * when it is a key=value line, and text() joins the raw texts back. value and setValue find
 * sections and keys without regard to case through findSection and sameName, and setValue rebuilds
 * only the line it changes. save skips the write when the file already holds the same text, and
 * otherwise replaces the file atomically.
 */
#include "config/IniFile.h"

#include "model/AtomicFile.h"
#include "model/FileContents.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace kt57 {

namespace {

bool isBlank(char c)
{
    // The six characters isspace treats as blank in the C locale, checked without depending on the
    // locale.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char lower(char c)
{
    // Only ASCII letters are folded; any other byte has to match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    // std::ranges::equal on two ranges also requires equal lengths, so "COM1" does not match
    // "COM10".
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

int toInt(std::string_view text)
{
    text = trim(text);
    bool negative = false;
    // A lone sign, or a sign without digits after it, reads as 0.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Clamping at INT_MAX + 1 keeps long digit strings from overflowing. "-99999999999" gives
        // INT_MIN, and "99999999999" gives INT_MAX through the final min.
        number = std::min(number * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative)
        return static_cast<int>(-number);
    return static_cast<int>(std::min(number, static_cast<long long>(INT_MAX)));
}

enum class ReadResult { Read, Missing, Failed };

ReadResult readWholeFile(const std::filesystem::path& path, std::string& contents)
{
    // O_CLOEXEC keeps the descriptor out of any child process started meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a file that does not exist counts as Missing; any other open error, such as a denied
    // permission, makes it Unreadable.
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            // A read cut short by a signal is retried instead of failing the load.
            if (errno == EINTR)
                continue;
            ::close(fd);
            return ReadResult::Failed;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return ReadResult::Read;
}

} // namespace

IniFile::LoadResult IniFile::load(const std::filesystem::path& path)
{
    *this = IniFile();
    std::string contents;
    switch (readWholeFile(path, contents)) {
    case ReadResult::Missing:
        return LoadResult::Missing;
    case ReadResult::Failed:
        return LoadResult::Unreadable;
    case ReadResult::Read:
        break;
    }
    *this = parse(contents);
    return LoadResult::Loaded;
}

bool IniFile::save(const std::filesystem::path& path) const
{
    const std::string contents = text();
    // When the file already holds exactly this text, nothing is written and save still succeeds,
    // so an unchanged settings file is not rewritten.
    return fileHolds(path, contents) || writeFileAtomically(path, contents) == AtomicWrite::Written;
}

IniFile IniFile::parse(std::string_view text)
{
    IniFile ini;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A last line without a newline is taken whole. text() ends every line with a newline, so
        // such a file gains one when it is saved.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A line written with "\r\r\n" (CRLF text saved once more as text) ends the same way:
        // dropping only one carriage return would change the file again on every save.
        while (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        const std::string_view content = trim(raw);
        const std::size_t close = content.find(']');
        if (content.starts_with('[') && close != std::string_view::npos) {
            // A header is a trimmed line that begins with '[' and holds a ']'. The name is the
            // trimmed text between them, and anything after ']' is kept only in the header text,
            // so "[Ports] x" is section "Ports". Since content begins with '[', close is at least
            // 1.
            ini.m_sections.push_back(Section{std::string(trim(content.substr(1, close - 1))), std::string(raw), {}});
            continue;
        }
        // Every other line is kept under the current section, or in the preamble before any
        // header, which value never searches.
        Line line{std::string(raw), {}, {}};
        const std::size_t equals = content.find('=');
        const bool comment = content.starts_with(';') || content.starts_with('#');
        // A line is a key only when it is not a comment and has a non-blank key before its first
        // '='. "=x" stays plain text, and "a=b=c" gives the key "a" and the value "b=c".
        if (!comment && equals != std::string_view::npos && !trim(content.substr(0, equals)).empty()) {
            line.key = trim(content.substr(0, equals));
            line.value = trim(content.substr(equals + 1));
        }
        (ini.m_sections.empty() ? ini.m_preamble : ini.m_sections.back().lines).push_back(std::move(line));
    }
    return ini;
}

std::string IniFile::text() const
{
    std::string result;
    for (const Line& line : m_preamble)
        result += line.text + '\n';
    for (const Section& section : m_sections) {
        result += section.header + '\n';
        for (const Line& line : section.lines)
            result += line.text + '\n';
    }
    return result;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const Section* found = findSection(section);
    if (found == nullptr)
        return std::nullopt;
    for (const Line& line : found->lines) {
        if (!line.key.empty() && sameName(line.key, key))
            return line.value;
    }
    return std::nullopt;
}

int IniFile::intValue(std::string_view section, std::string_view key, int defaultValue) const
{
    const std::optional<std::string> text = value(section, key);
    return text ? toInt(*text) : defaultValue;
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    Section* target = findSection(section);
    if (target == nullptr) {
        // A blank line parts the new section from what comes before it.
        std::vector<Line>& previous = m_sections.empty() ? m_preamble : m_sections.back().lines;
        // A new file gets no blank line at its top.
        const bool fileEmpty = m_sections.empty() && m_preamble.empty();
        // A blank separator is added unless the last line before the new section is already blank.
        // A preceding section with no lines gets one too.
        if (!fileEmpty && (previous.empty() || !trim(previous.back().text).empty()))
            previous.push_back(Line{});
        m_sections.push_back(Section{std::string(section), "[" + std::string(section) + "]", {}});
        target = &m_sections.back();
    }

    for (Line& line : target->lines) {
        if (!line.key.empty() && sameName(line.key, key)) {
            line.value = value;
            // The rebuilt line keeps the key's spelling from the file but not its spacing, so
            // "Com_Port = 3" set to 5 becomes "Com_Port=5".
            line.text = line.key + "=" + line.value;
            return;
        }
    }
    // A new key goes after the section's last non-blank line, so the blank lines that part it
    // from the next section stay where they are.
    auto lastFilled = std::find_if(target->lines.rbegin(), target->lines.rend(),
                                   [](const Line& line) { return !trim(line.text).empty(); });
    // Example: for the lines "A=1", "", "", lastFilled points at "A=1", whose base() is the first
    // blank line, so the new key goes between "A=1" and the blanks. With no non-blank line, base()
    // is begin() and the key goes first.
    target->lines.insert(lastFilled.base(), Line{std::string(key) + "=" + std::string(value), std::string(key),
                                                 std::string(value)});
}

void IniFile::setInt(std::string_view section, std::string_view key, int value)
{
    setValue(section, key, std::to_string(value));
}

IniFile::Section* IniFile::findSection(std::string_view name)
{
    // The non-const overload reuses the const search; casting the result back is possible because
    // *this itself is not const here.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniFile::Section* IniFile::findSection(std::string_view name) const
{
    // The first matching section wins. A later section of the same name is written back as text
    // but never read or changed.
    auto found = std::ranges::find_if(m_sections, [&](const Section& section) { return sameName(section.name, name); });
    return found == m_sections.end() ? nullptr : &*found;
}

} // namespace kt57
