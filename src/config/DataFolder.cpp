/*
 * Builds the data and backup paths from XDG_DATA_HOME, or else from the home folder; nothing is
 * created on disk.
 */
#include "DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace kt57 {

namespace {

std::filesystem::path homeFolder()
{
    // HOME is used when it is set and not empty, then the password database entry of the user, and
    // "/" as the last resort.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

std::filesystem::path dataHome()
{
    // A relative XDG_DATA_HOME is ignored, and the home-based default is used instead.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const std::filesystem::path path(xdg);
        if (path.is_absolute())
            return path;
    }
    return homeFolder() / ".local" / "share";
}

} // namespace

std::filesystem::path dataFolder()
{
    return dataHome() / "kt57win";
}

std::filesystem::path backupFolder()
{
    return dataFolder() / "backups";
}

} // namespace kt57
