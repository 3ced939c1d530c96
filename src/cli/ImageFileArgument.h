#pragma once
// The .K57 file a command names, read as the program opens a file named on its command line.

#include "model/Document.h"
#include "model/Prompts.h"

#include <string>

namespace kt57::cli {

// Reads `path` into `data` and `trailer` and decodes it. A file that cannot be read is not
// replaced by the built-in image: the read's message has been shown and the result is false.
bool readImageArgument(const std::string& path, ImageData& data, FileTrailer& trailer,
                       Prompts& prompts);

} // namespace kt57::cli
