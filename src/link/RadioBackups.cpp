/*
 * Saves a radio's memory image as a new backup file and then trims that radio's older backups.
 * save() builds the name from the radio's file-name-safe serial number and the injected clock,
 * makes sure the folder exists and is writable, writes the file atomically and records it as the
 * last backup. pruneOldest() then keeps only names that parse back as this radio's backups, orders
 * them by stamp and same-second number, and deletes all but the newest kKeptPerRadio.
 */
#include "RadioBackups.h"

#include "model/AtomicFile.h"
#include "model/ImageFields.h"
#include "model/ImageFile.h"
#include "model/Strings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kt57 {

namespace {

constexpr std::string_view kExtension = ".K57";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
// Backups of one radio made within the same second get -2, -3 ... after the time.
constexpr int kMostInOneSecond = 1000;

std::string timeStamp(const std::tm& time)
{
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &time);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// Where a backup of `radio` stands in time: its stamp and its number within that second
// (1 for the first); nothing for a file that is not one of this radio's backups.
std::optional<std::pair<std::string, int>> backupOrder(std::string_view name, const std::string& radio)
{
    // The dash after the radio name stops one radio from matching another whose name starts with
    // it: radio "AB" does not take "ABC-..." files.
    if (!name.starts_with(radio + "-") || !name.ends_with(kExtension))
        return std::nullopt;
    name.remove_prefix(radio.size() + 1);
    name.remove_suffix(kExtension.size());
    // Example: after stripping, "<8 digits>-<6 digits>-3" gives the stamp and 3, and a bare stamp
    // gives 1; a shorter or malformed name is not a backup.
    if (name.size() < kStampLength || name[8] != '-' || !allDigits(name.substr(0, 8)) ||
        !allDigits(name.substr(9, 6)))
        return std::nullopt;
    const std::string stamp(name.substr(0, kStampLength));
    name.remove_prefix(kStampLength);
    if (name.empty())
        return std::pair{stamp, 1};
    int number = 0;
    // from_chars also fails when the number does not fit in an int, so such a name is ignored.
    if (name[0] != '-' || !allDigits(name.substr(1)) ||
        std::from_chars(name.data() + 1, name.data() + name.size(), number).ec != std::errc())
        return std::nullopt;
    return std::pair{stamp, number};
}

// Why the folder cannot take a new file; empty when it can.
std::string folderProblem(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return error.message();
    // Creating a new entry in a directory needs both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::strerror(errno);
    return {};
}

} // namespace

RadioBackups::RadioBackups(std::filesystem::path folder, std::function<std::tm()> now)
    : m_folder(std::move(folder)), m_now(std::move(now))
{
}

std::tm RadioBackups::localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

bool RadioBackups::save(const MemoryImage& radioImage, Prompts& prompts)
{
    const std::string radio = fileNameSafe(serialNumberText(radioImage));
    const std::filesystem::path file = newFileName(radio);
    // The file name is chosen before the folder is made; a missing folder simply has no name
    // clashes.
    std::string problem = folderProblem(m_folder);
    if (problem.empty()) {
        switch (writeFileAtomically(file, imageFileContents(radioImage, FileTrailer{}))) {
        case AtomicWrite::Written:
            m_lastBackup = file;
            // Pruning runs only after a successful write, so a failed save never removes older
            // backups.
            pruneOldest(radio);
            return true;
        case AtomicWrite::CannotCreate:
            problem = loadString(str::BackupCannotCreate);
            break;
        case AtomicWrite::CannotWrite:
            problem = loadString(str::BackupCannotWrite);
            break;
        }
    }
    showString(prompts, str::BackupFailed, Icon::Error, Buttons::Ok, file.string(), problem);
    return false;
}

std::filesystem::path RadioBackups::newFileName(const std::string& radio) const
{
    const std::string stem = radio + "-" + timeStamp(m_now());
    std::filesystem::path file = m_folder / (stem + std::string(kExtension));
    std::error_code error;
    // Tries "-2", "-3" ... until a name is free, stopping after kMostInOneSecond; an exists()
    // error counts as free.
    for (int number = 2; number <= kMostInOneSecond && std::filesystem::exists(file, error); ++number)
        file = m_folder / (stem + "-" + std::to_string(number) + std::string(kExtension));
    return file;
}

void RadioBackups::pruneOldest(const std::string& radio) const
{
    std::vector<std::pair<std::pair<std::string, int>, std::filesystem::path>> backups;
    std::error_code error;
    // Errors go into `error` instead of being thrown, so an unreadable folder or entry leaves the
    // files in place.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
        if (!entry.is_regular_file(error))
            continue;
        if (const auto order = backupOrder(entry.path().filename().string(), radio))
            backups.emplace_back(*order, entry.path());
    }
    if (backups.size() <= kKeptPerRadio)
        return;
    // Pairs sort by stamp, then number, then path; stamps are fixed-width digits, so text order is
    // time order and the oldest come first.
    std::sort(backups.begin(), backups.end());
    // With 53 backups this removes indexes 0..2, the three oldest, leaving 50.
    for (std::size_t i = 0; i + kKeptPerRadio < backups.size(); ++i)
        std::filesystem::remove(backups[i].second, error);
}

std::string fileNameSafe(std::string_view text)
{
    std::string safe(text);
    // Works byte by byte, so each byte of a multi-byte UTF-8 character becomes its own '_'.
    for (char& c : safe)
        if (!isDigit(c) && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && c != '-' && c != '_')
            c = '_';
    return safe;
}

} // namespace kt57
