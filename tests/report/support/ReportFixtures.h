#pragma once
// What the report tests build their reports from.

#include "model/Document.h"

#include <string>

namespace kt57::test {

// The built-in image, decoded as the document decodes it.
ImageData defaultImageData();

// `text` with blanks added up to `width` characters, as a fixed-width column shows it.
std::string column(std::string text, std::size_t width = 50);

} // namespace kt57::test
