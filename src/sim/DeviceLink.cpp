/*
 * Places a symbolic link to the pseudo-terminal by first creating it under a temporary name and
 * then renaming it over the path. The destructor removes the link only if it still points at the
 * target recorded by a successful create.
 */
#include "DeviceLink.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kt57 {

namespace {

// readlink does not terminate the text it writes, so the length it returns sizes the string. An
// error gives an empty string.
std::string linkTarget(const std::string& path)
{
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

} // namespace

DeviceLink::~DeviceLink()
{
    // Another simulator may have taken the path over since; leave its link alone.
    if (!m_path.empty() && linkTarget(m_path) == m_target)
        ::unlink(m_path.c_str());
}

bool DeviceLink::create(const std::string& path, const std::string& target, std::string& error)
{
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
        error = path + " exists and is not a symbolic link; not replacing it";
        return false;
    }
    // The process id makes the temporary name differ between simulators. rename then replaces an
    // existing link at `path` in one step, so the path is never missing in between.
    const std::string temporary = path + ".kt57sim-" + std::to_string(::getpid());
    if (::symlink(target.c_str(), temporary.c_str()) != 0) {
        error = "cannot create the link " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot create the link " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    m_path = path;
    m_target = target;
    return true;
}

} // namespace kt57
