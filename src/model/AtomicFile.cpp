#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kt57 {

namespace {

// Writes `data` from `offset` on; `written` counts the bytes that got there before a failure.
bool writeAllAt(int fd, std::string_view data, off_t offset, std::size_t& written)
{
    written = 0;
    while (written < data.size()) {
        const ssize_t n = ::pwrite(fd, data.data() + written, data.size() - written,
                                   offset + static_cast<off_t>(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, std::string_view data)
{
    std::size_t written = 0;
    return writeAllAt(fd, data, 0, written);
}

bool readAll(int fd, std::string& contents)
{
    contents.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(contents.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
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

bool truncateTo(int fd, std::size_t size)
{
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

enum class Room { Reserved, None, CannotTell };

// Reserves the disk blocks for the first `size` bytes of the file, so that writing them cannot
// run out of room. A file system that cannot reserve blocks leaves it open.
Room reserveRoom(int fd, std::size_t size)
{
    if (size == 0)
        return Room::Reserved;
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (error == 0)
        return Room::Reserved;
    return error == EOPNOTSUPP || error == EINVAL || error == ENOSYS ? Room::CannotTell : Room::None;
}

// Writes over an existing regular file in place: the way left when its folder takes no new
// files. Either its room is reserved or its old contents are at hand to be put back; without
// both a failed write could leave it half new, half old.
AtomicWrite overwriteInPlace(const std::filesystem::path& target, std::string_view contents)
{
    int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    const bool readable = fd >= 0;
    if (!readable)
        fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return AtomicWrite::CannotCreate;
    }

    const auto oldSize = static_cast<std::size_t>(opened.st_size);
    std::string old;
    const bool canRestore = readable && readAll(fd, old) && old.size() == oldSize;
    const Room room = reserveRoom(fd, contents.size());
    if (room == Room::None || (room == Room::CannotTell && !canRestore)) {
        // A reservation that failed half way may have grown the file.
        struct stat now {};
        if (::fstat(fd, &now) == 0 && now.st_size != opened.st_size)
            truncateTo(fd, oldSize);
        ::close(fd);
        return AtomicWrite::CannotWrite;
    }

    std::size_t written = 0;
    const bool allWritten = writeAllAt(fd, contents, 0, written);
    if (allWritten && truncateTo(fd, contents.size()) && ::fsync(fd) == 0)
        return ::close(fd) == 0 ? AtomicWrite::Written : AtomicWrite::CannotWrite;

    if (canRestore) {
        // Only what the write reached differs; past a partial write the old bytes are still there.
        const std::size_t changed = allWritten ? oldSize : std::min(written, oldSize);
        std::size_t restored = 0;
        if (writeAllAt(fd, std::string_view(old).substr(0, changed), 0, restored) && truncateTo(fd, oldSize))
            ::fsync(fd);
    }
    ::close(fd);
    return AtomicWrite::CannotWrite;
}

} // namespace

bool canWriteFile(const std::filesystem::path& path)
{
    if (path.empty())
        return false;
    const std::filesystem::path target = replacedFile(path);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0)
        return S_ISREG(existing.st_mode) && ::access(target.c_str(), W_OK) == 0;
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool isOtherThanRegularFile(const std::filesystem::path& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

AtomicWrite writeFileAtomically(const std::filesystem::path& path, std::string_view contents)
{
    if (path.empty())
        return AtomicWrite::CannotCreate;
    const std::filesystem::path target = replacedFile(path);
    struct stat existing {};
    const bool targetExists = ::stat(target.c_str(), &existing) == 0;
    if (targetExists && (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0))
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
