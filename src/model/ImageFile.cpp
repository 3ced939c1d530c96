#include "ImageFile.h"

#include "Strings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kt57 {
namespace {

// Owns one open file descriptor.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now; false when the close reports an error (a deferred write error among them).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

int openForReading(const std::string& path)
{
    // Non-blocking, so that a FIFO or a device cannot hold the program up.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// Reads until `count` bytes, the end of the file or an error; returns the bytes read.
std::size_t readUpTo(int fd, std::uint8_t* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, data + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a write to `path` must replace: the file a symbolic link names, else `path` itself.
std::filesystem::path replacedFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path(path) : resolved;
}

// Creates a new, empty file beside `target` (in the same folder, so a rename can replace the
// target) and returns its descriptor, or -1.
int createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    const std::string prefix = "." + target.filename().string() + ".tmp-" +
                               std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (prefix + std::to_string(attempt));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Opens `path` and reads its first byte.
OpenCheck probeFirstByte(const std::string& path)
{
    FileHandle file(openForReading(path));
    if (!file.isOpen())
        return OpenCheckCannotOpen;
    std::uint8_t byte = 0;
    return readUpTo(file.fd(), &byte, 1) == 1 ? OpenCheckOk : OpenCheckCannotRead;
}

// Makes a completed rename durable; a folder that refuses the flush loses nothing.
void flushFolder(const std::filesystem::path& folder)
{
    const char* name = folder.empty() ? "." : folder.c_str();
    FileHandle handle(::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.isOpen())
        ::fsync(handle.fd());
}

} // namespace

bool ReadImageFile(const std::string& path, MemoryImage& image, FileTrailer& trailer,
                   Prompts& prompts)
{
    FileHandle file(path.empty() ? -1 : openForReading(path));
    if (!file.isOpen()) {
        showString(prompts, str::ProblemOpeningFile, Icon::Error, Buttons::Ok, path);
        return false;
    }
    std::array<std::uint8_t, kImageFileSize> bytes{};
    const std::size_t count = readUpTo(file.fd(), bytes.data(), bytes.size());
    if (count < kImageSize) {
        showString(prompts, str::ProblemReadingFile, Icon::Error, Buttons::Ok, path);
        return false;
    }
    std::copy_n(bytes.begin(), kImageSize, image.begin());
    std::copy(bytes.begin() + kImageSize, bytes.begin() + count, trailer.begin());
    return true;
}

bool WriteImageFile(const std::string& path, const MemoryImage& image, const FileTrailer& trailer,
                    Prompts& prompts)
{
    const auto cannotCreate = [&] {
        showString(prompts, str::ProblemCreatingFile, Icon::Error, Buttons::Ok, path);
        return false;
    };
    if (path.empty())
        return cannotCreate();

    const std::filesystem::path target = replacedFile(path);
    struct stat existing {};
    const bool targetExists = ::stat(target.c_str(), &existing) == 0;
    if (targetExists && (S_ISDIR(existing.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return cannotCreate();

    std::filesystem::path temporary;
    FileHandle file(createTemporaryBeside(target, temporary));
    if (!file.isOpen())
        return cannotCreate();

    std::array<std::uint8_t, kImageFileSize> bytes{};
    std::copy(image.begin(), image.end(), bytes.begin());
    std::copy(trailer.begin(), trailer.end(), bytes.begin() + kImageSize);
    const bool written = (!targetExists || ::fchmod(file.fd(), existing.st_mode & 07777) == 0) &&
                         writeAll(file.fd(), bytes.data(), bytes.size()) &&
                         ::fsync(file.fd()) == 0;
    if (!file.close() || !written) {
        ::unlink(temporary.c_str());
        showString(prompts, str::ProblemWritingFile, Icon::Error);
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return cannotCreate();
    }
    flushFolder(target.parent_path());
    return true;
}

OpenCheck checkFileToOpen(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return OpenCheckCannotOpen;
    if (status.st_size != static_cast<off_t>(kImageFileSize))
        return OpenCheckBadFormat;
    return probeFirstByte(path);
}

bool fileHasData(const std::string& path)
{
    return probeFirstByte(path) == OpenCheckOk;
}

bool isReadOnlyFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) == 0;
}

} // namespace kt57
