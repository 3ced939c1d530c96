#pragma once
// The .K57 file: the 4096 image bytes followed by the 8 trailer bytes, 4104 bytes in all.
// The read and write routines show their own message on failure.

#include "MemoryImage.h"
#include "Prompts.h"

#include <cstddef>
#include <string>

namespace kt57 {

inline constexpr std::size_t kImageFileSize = kImageSize + kTrailerSize;

// Fills `image` with the file's first 4096 bytes and `trailer` with up to 8 more; trailer bytes
// the file lacks keep their values. On failure `image` and `trailer` are left as they were.
bool ReadImageFile(const std::string& path, MemoryImage& image, FileTrailer& trailer,
                   Prompts& prompts);

// The bytes of a .K57 file: image, then trailer.
std::string imageFileContents(const MemoryImage& image, const FileTrailer& trailer);

// Writes image and trailer to a temporary file beside `path`, flushes it to disk and renames it
// over `path`, so that a failed write leaves an existing file whole. A symbolic link is
// followed and kept; an existing file keeps its permission bits.
bool WriteImageFile(const std::string& path, const MemoryImage& image, const FileTrailer& trailer,
                    Prompts& prompts);

// What File Open finds on a chosen path before it touches the document.
enum OpenCheck {
    OpenCheckOk = 0,
    OpenCheckCannotOpen = 1,  // no status, or cannot be opened
    OpenCheckCannotRead = 2,  // 4104 bytes long, but not even one byte can be read
    OpenCheckBadFormat = 3,   // any size other than 4104 bytes
};
OpenCheck checkFileToOpen(const std::string& path);
// The string id of the message File Open shows for a check other than OpenCheckOk (%1: the path).
int openCheckMessageId(OpenCheck check);

// What a file named on the command line must pass, whatever its size: it can be opened and
// holds at least one byte (OpenCheckOk, OpenCheckCannotOpen or OpenCheckCannotRead).
OpenCheck checkFileToRead(const std::string& path);

// The file exists and nobody may write to it.
bool isReadOnlyFile(const std::string& path);

} // namespace kt57
