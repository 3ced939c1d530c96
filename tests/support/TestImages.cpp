#include "TestImages.h"

namespace kt57::test {

MemoryImage patternImage(std::uint8_t seed)
{
    MemoryImage image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 256);
    return image;
}

} // namespace kt57::test
