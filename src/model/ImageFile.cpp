/*
 * Reads and writes .K57 files through POSIX descriptors and the atomic writer, and checks a path
 * before File Open or a command-line load. FileHandle closes each descriptor on every return path.
 * ReadImageFile and WriteImageFile report their failures through showString. checkFileToOpen tests
 * the size with stat, then passes the path to checkFileToRead, which opens the file and reads one
 * byte.
 */
#include "ImageFile.h"

#include "AtomicFile.h"
#include "Strings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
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
        // A negative descriptor, from a failed open, is never closed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Opens a file for reading; a folder, which Linux would open too, counts as one that cannot be.
int openForReading(const std::string& path)
{
    // Non-blocking, so that a FIFO or a device cannot hold the program up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        // Returning -1 makes callers treat a folder as a failed open.
        return -1;
    }
    return fd;
}

// Reads until `count` bytes, the end of the file or an error; returns the bytes read.
std::size_t readUpTo(int fd, std::uint8_t* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, buffer + done, count - done);
        // A read interrupted by a signal is retried. End of file (0) or any other error, such as
        // EAGAIN on a non-blocking source with no data, stops with the count so far.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace

bool ReadImageFile(const std::string& path, MemoryImage& image, FileTrailer& trailer,
                   Prompts& prompts)
{
    // An empty path goes straight to the open failure without a system call.
    FileHandle file(path.empty() ? -1 : openForReading(path));
    if (!file.isOpen()) {
        showString(prompts, str::ProblemOpeningFile, Icon::Error, Buttons::Ok, path);
        return false;
    }
    // Reading up to 4104 bytes into a zeroed buffer lets a file shorter than that still load.
    std::array<std::uint8_t, kImageFileSize> bytes{};
    const std::size_t count = readUpTo(file.fd(), bytes.data(), bytes.size());
    // Below 4096 bytes the read fails with `image` and `trailer` untouched; bytes beyond 4104 are
    // never read.
    if (count < kImageSize) {
        showString(prompts, str::ProblemReadingFile, Icon::Error, Buttons::Ok, path);
        return false;
    }
    std::copy_n(bytes.begin(), kImageSize, image.begin());
    // Only the count - 4096 trailer bytes present are copied: a 4100-byte file fills trailer[0..3]
    // and leaves the rest.
    std::copy(bytes.begin() + kImageSize, bytes.begin() + count, trailer.begin());
    return true;
}

std::string imageFileContents(const MemoryImage& image, const FileTrailer& trailer)
{
    std::string bytes(image.begin(), image.end());
    bytes.append(trailer.begin(), trailer.end());
    return bytes;
}

bool WriteImageFile(const std::string& path, const MemoryImage& image, const FileTrailer& trailer,
                    Prompts& prompts)
{
    switch (writeFileAtomically(path, imageFileContents(image, trailer))) {
    case AtomicWrite::Written:
        return true;
    case AtomicWrite::CannotCreate:
        showString(prompts, str::ProblemCreatingFile, Icon::Error, Buttons::Ok, path);
        return false;
    case AtomicWrite::CannotWrite:
        // Falls out of the switch to the shared write-failure message, which is shown without the
        // path.
        break;
    }
    showString(prompts, str::ProblemWritingFile, Icon::Error);
    return false;
}

OpenCheck checkFileToOpen(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return OpenCheckCannotOpen;
    // Only an exact 4104 bytes passes, so a 4096-byte file is refused here although ReadImageFile
    // would load it.
    if (status.st_size != static_cast<off_t>(kImageFileSize))
        return OpenCheckBadFormat;
    return checkFileToRead(path);
}

int openCheckMessageId(OpenCheck check)
{
    switch (check) {
    case OpenCheckCannotRead:
        return str::ProblemReadingFile;
    case OpenCheckBadFormat:
        return str::InvalidFileFormat;
    // Covers OpenCheckCannotOpen, and any other value.
    default:
        return str::ProblemOpeningFile;
    }
}

OpenCheck checkFileToRead(const std::string& path)
{
    FileHandle file(openForReading(path));
    if (!file.isOpen())
        return OpenCheckCannotOpen;
    std::uint8_t byte = 0;
    // An empty file reads 0 bytes and counts as unreadable.
    return readUpTo(file.fd(), &byte, 1) == 1 ? OpenCheckOk : OpenCheckCannotRead;
}

bool isReadOnlyFile(const std::string& path)
{
    struct stat status {};
    // 0222 tests the write bits of owner, group and others together; a path whose stat fails is
    // not read-only.
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) == 0;
}

} // namespace kt57
