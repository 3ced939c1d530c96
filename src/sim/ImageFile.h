#pragma once
// The simulated radio's memory on disk, in the .K57 layout: 4096 image bytes, then 8 trailer
// bytes.

#include "model/MemoryImage.h"

#include <string>

namespace kt57 {

// Reads the first 4096 bytes of `path`; refuses a shorter file. On failure `error` says why.
bool loadRadioMemory(const std::string& path, MemoryImage& memory, std::string& error);

// Writes the image and 8 zero trailer bytes to a temporary file beside `path`, then renames it
// over `path`, so `path` is never left half written.
bool saveRadioMemory(const std::string& path, const MemoryImage& memory, std::string& error);

} // namespace kt57
