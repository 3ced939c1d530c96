#pragma once
// The copies of the radio's memory kept before every Download writes to it: one .K57 file per
// Download, all in one folder, named "<serial>-<YYYYMMDD-HHMMSS>.K57" after the radio's serial
// number and the local time; the newest 50 of each radio are kept.

#include "model/MemoryImage.h"
#include "model/Prompts.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kt57 {

class RadioBackups {
public:
    static constexpr std::size_t kKeptPerRadio = 50;

    // `now` gives the local time the files are named after.
    explicit RadioBackups(std::filesystem::path folder, std::function<std::tm()> now = localTimeNow);

    // Writes `radioImage`, with a zero trailer, into a new file in the folder (made if missing),
    // in one step, then removes this radio's oldest backups beyond the newest 50. On failure shows
    // a message that names the file and the reason, and returns false.
    bool save(const MemoryImage& radioImage, Prompts& prompts);

    const std::filesystem::path& folder() const { return m_folder; }
    // The file the last successful save() wrote; empty before one.
    const std::filesystem::path& lastBackup() const { return m_lastBackup; }

    static std::tm localTimeNow();

private:
    std::filesystem::path newFileName(const std::string& radio) const;
    void pruneOldest(const std::string& radio) const;

    std::filesystem::path m_folder;
    std::function<std::tm()> m_now;
    std::filesystem::path m_lastBackup;
};

// A serial number text as part of a file name: every character but letters, digits, '-' and
// '_' becomes '_'.
std::string fileNameSafe(std::string_view text);

} // namespace kt57
