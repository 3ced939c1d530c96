#include "AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kt57 {

namespace {

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a write to `path` must replace: the file a symbolic link names, else `path` itself.
std::filesystem::path replacedFile(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? path : resolved;
}

// Creates a new file beside `target` that no one else has open. The process id keeps programs
// apart; the attempt number keeps threads of one program, and leftovers of a crashed run, apart.
// The name does not grow with the target's, so a long file name still has room for it.
int createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    const std::string prefix = ".kt57-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (prefix + std::to_string(attempt) + ".tmp");
        // 0666 lets the user's umask decide the mode of a file that did not exist before.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Makes the rename itself survive a power cut; a folder that cannot be synced changes nothing.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes over an existing file in place: the way left when its folder takes no new files.
AtomicWrite overwriteInPlace(const std::filesystem::path& target, std::string_view contents)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return AtomicWrite::CannotCreate;
    const bool written = writeAll(fd, contents) &&
                         ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    return written && closed ? AtomicWrite::Written : AtomicWrite::CannotWrite;
}

} // namespace

bool canWriteFile(const std::filesystem::path& path)
{
    if (path.empty())
        return false;
    const std::filesystem::path target = replacedFile(path);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0)
        return !S_ISDIR(existing.st_mode) && ::access(target.c_str(), W_OK) == 0;
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

AtomicWrite writeFileAtomically(const std::filesystem::path& path, std::string_view contents)
{
    if (path.empty())
        return AtomicWrite::CannotCreate;
    const std::filesystem::path target = replacedFile(path);
    struct stat existing {};
    const bool targetExists = ::stat(target.c_str(), &existing) == 0;
    if (targetExists && (S_ISDIR(existing.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return AtomicWrite::CannotCreate;

    std::filesystem::path temporary;
    const int fd = createTemporaryBeside(target, temporary);
    if (fd < 0) {
        const bool folderClosedToUs = errno == EACCES || errno == EPERM;
        return targetExists && folderClosedToUs ? overwriteInPlace(target, contents) : AtomicWrite::CannotCreate;
    }

    const bool written = (!targetExists || ::fchmod(fd, existing.st_mode & 07777) == 0) &&
                         writeAll(fd, contents) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return AtomicWrite::CannotWrite;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return AtomicWrite::CannotCreate;
    }
    syncFolder(target.parent_path());
    return AtomicWrite::Written;
}

} // namespace kt57
