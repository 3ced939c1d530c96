/*
 * Maps an open errno to a message the user can act on, naming the device node's owning group when
 * access was refused.
 */
#include "PortOpenError.h"

#include "model/Strings.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kt57 {

namespace {

// The group that may use the device node: "dialout" on Debian, "uucp" on Arch, and so on.
std::string deviceGroup(const std::string& path)
{
    struct stat node{};
    // If the node cannot even be stat'ed, the common group name is offered instead.
    if (stat(path.c_str(), &node) != 0)
        return "dialout";
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    // A zero return with a null result means the gid has no group entry; the numeric gid is shown
    // then.
    if (getgrgid_r(node.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(node.st_gid);
}

} // namespace

std::string explainOpenError(int err, const std::string& path)
{
    switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return loadString(str::PortNoSuchDevice, path);
    case EACCES:
    case EPERM:
        return loadString(str::PortPermissionDenied, path, deviceGroup(path));
    case EBUSY:
        return loadString(str::PortBusy, path);
    case ENOTTY:
        return loadString(str::PortNotATerminal, path);
    default:
        // Any other errno is passed on with the C library's own text.
        return loadString(str::PortOtherError, path, std::strerror(err));
    }
}

} // namespace kt57
