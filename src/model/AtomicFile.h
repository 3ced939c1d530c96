#pragma once
// Replaces a file's contents in one step: the new contents go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the old file, so the file is always
// either the old one or the new one, never a part of either.

#include <filesystem>
#include <string_view>

namespace kt57 {

enum class AtomicWrite {
    Written,
    CannotCreate,  // the path names something other than a regular file, the file may not be
                   // written, or no file can be made beside it
    CannotWrite,   // the contents could not be written in full (disk full, I/O error)
};

// On failure the old file is as it was and no temporary file is left behind. A symbolic link
// is followed and kept; an existing file keeps its permission bits. Only a regular file is
// replaced: a FIFO, a device or a socket at `path` is refused and left alone. A writable file
// in a folder where we may not create files is written over in place, with its room reserved
// first and its old contents put back if the write fails all the same; where neither can be
// made sure of, the file is left as it is and the result is CannotWrite.
AtomicWrite writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Whether writeFileAtomically could write `path` as far as the file system's permissions go:
// lets a caller refuse before it does work whose result it could not keep.
bool canWriteFile(const std::filesystem::path& path);

// Something other than a regular file stands at `path`, symbolic links followed: a folder, a
// FIFO, a device or a socket. writeFileAtomically refuses such a path.
bool isOtherThanRegularFile(const std::filesystem::path& path);

} // namespace kt57
