#pragma once
// The settings file KT57Win.ini: the port, the grid's column visibility, the window size, the
// device path of each COM number and the maintenance password's digest. Every operation reads
// the file afresh and writes it back whole, keeping whatever else it holds.

#include "model/ProgramState.h"

#include <array>
#include <filesystem>
#include <string>

namespace kt57 {

inline constexpr int kMinWindowWidth = 835;
inline constexpr int kMinWindowHeight = 540;

struct WindowSize {
    int cx = kMinWindowWidth;
    int cy = kMinWindowHeight;
};

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);
    // KT57Win.ini in the current working directory.
    static SettingsFile inWorkingDirectory();

    const std::filesystem::path& path() const { return m_path; }

    // Reads PORT_TYPE, COM_PORT and ITEM0..ITEM7 into g_nPortType, g_nComPort and
    // g_abItemVisible, then writes them back normalised, adding the COM device paths and the
    // password digest where the file lacks them. The values are set even when the write fails.
    // Returns whether the file was written.
    bool readAtStartUp();

    // ITEM0..ITEM7 as the file holds them, 1 (shown) for each one it lacks; the file is not
    // written.
    std::array<int, kItemCount> readColumns() const;

    // CX and CY, each raised to the minimum window size.
    WindowSize readWindowSize() const;

    // PORT_TYPE, COM_PORT, CX and CY (each at least the minimum) and ITEM0..ITEM7.
    bool writeAll(WindowSize outerSize);
    // ITEM0..ITEM7 from g_abItemVisible.
    bool writeColumns();

    // The device path of COM `comPort` (1..16); empty for any other number.
    std::string comDevicePath(int comPort) const;
    // Sets the device path of COM `comPort` (1..16); false for any other number, a path with a
    // line break, or when the file could not be written.
    bool setComDevicePath(int comPort, const std::string& devicePath);
    // Lower-case hex SHA-256 of the maintenance password.
    std::string maintenancePasswordHash() const;

private:
    // Reads the file, changes it with `change` and writes it back. A file that is there but
    // cannot be read is never written over, so its contents are not lost.
    template <typename Change>
    bool update(Change change);

    std::filesystem::path m_path;
};

} // namespace kt57
