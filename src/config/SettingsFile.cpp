/*
 * Maps the program's settings onto KT57Win.ini through IniFile. readAtStartUp copies port type,
 * COM port and column visibility into program globals, and the writers copy them back. Each write
 * goes through update(), which reloads the file, applies one change and saves, so keys the change
 * does not touch survive. Each reader loads the file again on every call and so sees what was last
 * saved.
 */
#include "config/SettingsFile.h"

#include "config/IniFile.h"
#include "config/MaintenancePassword.h"
#include "model/ProgramState.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace kt57 {

namespace {

constexpr std::string_view kFileName = "KT57Win.ini";
constexpr std::string_view kInitialize = "Initialize";
constexpr std::string_view kItem = "ITEM";
constexpr std::string_view kPorts = "Ports";
constexpr std::string_view kPortType = "PORT_TYPE";
constexpr std::string_view kComPort = "COM_PORT";
constexpr std::string_view kWidth = "CX";
constexpr std::string_view kHeight = "CY";
constexpr std::string_view kPasswordHash = "MAINT_PASSWORD_SHA256";
constexpr int kComPortCount = 16;

// One key per column index counted from zero: ITEM0, ITEM1 and so on.
std::string itemKey(std::size_t column)
{
    return "ITEM" + std::to_string(column);
}

std::string comKey(int comPort)
{
    return "COM" + std::to_string(comPort);
}

std::string defaultDevicePath(int comPort)
{
    // COM n maps to ttyUSB(n - 1): COM 1 gives /dev/ttyUSB0.
    return "/dev/ttyUSB" + std::to_string(comPort - 1);
}

IniFile loadOrEmpty(const std::filesystem::path& path)
{
    IniFile ini;
    // The load result is ignored. A missing or unreadable file reads as empty, and every lookup
    // then falls back to its default.
    ini.load(path);
    return ini;
}

// A key left blank counts as absent.
std::string textOrDefault(const IniFile& ini, std::string_view section, std::string_view key,
                          std::string_view defaultText)
{
    const std::optional<std::string> text = ini.value(section, key);
    // A key that is present with an empty value gives the default too.
    return text && !text->empty() ? *text : std::string(defaultText);
}

void storePort(IniFile& ini)
{
    ini.setInt(kInitialize, kPortType, g_nPortType);
    ini.setInt(kInitialize, kComPort, g_nComPort);
}

void storeColumns(IniFile& ini)
{
    for (std::size_t column = 0; column < g_abItemVisible.size(); ++column)
        ini.setInt(kItem, itemKey(column), g_abItemVisible[column]);
}

std::array<int, kItemCount> columnsOf(const IniFile& ini)
{
    std::array<int, kItemCount> columns{};
    // An absent column reads as 1 (shown); whatever integer the file holds is kept unchecked.
    for (std::size_t column = 0; column < columns.size(); ++column)
        columns[column] = ini.intValue(kItem, itemKey(column), 1);
    return columns;
}

void addWhereAbsent(IniFile& ini, std::string_view section, std::string_view key, std::string_view value)
{
    if (!ini.value(section, key))
        ini.setValue(section, key, value);
}

} // namespace

SettingsFile::SettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

SettingsFile SettingsFile::inWorkingDirectory()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // When the working directory cannot be found, the bare file name is used and is resolved
    // against whatever the directory is when the file is opened.
    return SettingsFile(error ? std::filesystem::path(kFileName) : folder / kFileName);
}

template <typename Change>
bool SettingsFile::update(Change change)
{
    IniFile ini;
    // Only an unreadable file stops the change, so it is never overwritten. A missing file starts
    // out empty and is created by the save.
    if (ini.load(m_path) == IniFile::LoadResult::Unreadable)
        return false;
    change(ini);
    return ini.save(m_path);
}

bool SettingsFile::readAtStartUp()
{
    const IniFile read = loadOrEmpty(m_path);
    const int portType = read.intValue(kInitialize, kPortType, 0);
    // Values outside their range fall back before reaching the globals: port type only 0 or 1, COM
    // port only 1..16, else 1.
    g_nPortType = portType == 0 || portType == 1 ? portType : 0;
    const int comPort = read.intValue(kInitialize, kComPort, 1);
    g_nComPort = comPort >= 1 && comPort <= kComPortCount ? comPort : 1;
    g_abItemVisible = columnsOf(read);

    // The cleaned values are written back at once. The password digest and the sixteen COM device
    // keys are added only where absent, so paths already set are kept, and save skips the write
    // when nothing changed.
    return update([](IniFile& ini) {
        storePort(ini);
        addWhereAbsent(ini, kInitialize, kPasswordHash, kDefaultMaintenancePasswordSha256);
        storeColumns(ini);
        for (int comPort = 1; comPort <= kComPortCount; ++comPort)
            addWhereAbsent(ini, kPorts, comKey(comPort), defaultDevicePath(comPort));
    });
}

std::array<int, kItemCount> SettingsFile::readColumns() const
{
    return columnsOf(loadOrEmpty(m_path));
}

WindowSize SettingsFile::readWindowSize() const
{
    const IniFile ini = loadOrEmpty(m_path);
    // An absent size or one below the minimum becomes the minimum.
    return WindowSize{std::max(ini.intValue(kInitialize, kWidth, kMinWindowWidth), kMinWindowWidth),
                      std::max(ini.intValue(kInitialize, kHeight, kMinWindowHeight), kMinWindowHeight)};
}

bool SettingsFile::writeAll(WindowSize outerSize)
{
    return update([outerSize](IniFile& ini) {
        storePort(ini);
        // Stores port, window size and columns; the COM device paths and the password digest are
        // left as they are.
        ini.setInt(kInitialize, kWidth, std::max(outerSize.cx, kMinWindowWidth));
        ini.setInt(kInitialize, kHeight, std::max(outerSize.cy, kMinWindowHeight));
        storeColumns(ini);
    });
}

bool SettingsFile::writeColumns()
{
    return update(storeColumns);
}

std::string SettingsFile::comDevicePath(int comPort) const
{
    // A COM number out of range gives an empty path, not a default one.
    if (comPort < 1 || comPort > kComPortCount)
        return {};
    return textOrDefault(loadOrEmpty(m_path), kPorts, comKey(comPort), defaultDevicePath(comPort));
}

bool SettingsFile::setComDevicePath(int comPort, const std::string& devicePath)
{
    // A line break would end the entry and start a line of its own in the file.
    if (comPort < 1 || comPort > kComPortCount || devicePath.find_first_of("\r\n") != std::string::npos)
        return false;
    return update([&](IniFile& ini) { ini.setValue(kPorts, comKey(comPort), devicePath); });
}

std::string SettingsFile::maintenancePasswordHash() const
{
    // The digest passwords are checked against: the file's own when set and not blank, else the
    // shipped default.
    return textOrDefault(loadOrEmpty(m_path), kInitialize, kPasswordHash, kDefaultMaintenancePasswordSha256);
}

} // namespace kt57
