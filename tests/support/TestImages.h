#pragma once
// Memory images for tests that move or compare whole images.

#include "model/MemoryImage.h"

#include <cstdint>

namespace kt57::test {

// An image whose bytes follow from `seed` and nearly all differ from their neighbours and from
// the default image.
MemoryImage patternImage(std::uint8_t seed);

} // namespace kt57::test
