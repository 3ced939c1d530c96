/*
 * Maps a field value to its list text and guards indexes outside the list.
 */
#include "ValueNames.h"

#include <cstddef>

namespace kt57 {

const char* valueName(std::span<const char* const> names, int value)
{
    return value >= 0 && static_cast<std::size_t>(value) < names.size() ? names[value] : "?";
}

} // namespace kt57
