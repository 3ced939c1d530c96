/*
 * Tests one typed character against the set an EntryFilter allows, with backspace and digits let
 * through before the switch.
 */
#include "EntryFilter.h"

#include <cctype>
#include <string_view>

namespace kt57 {

bool passesFilter(EntryFilter filter, char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (c == '\b' || (c >= '0' && c <= '9'))
        return true;
    switch (filter) {
    case EntryFilter::Frequency:
        return c == '.' || c == ' ';
    case EntryFilter::Temperature:
        return c == '.' || c == ' ' || c == '-' || c == '+';
    case EntryFilter::Tag:
        // `u` is used because std::isalpha takes no negative char; the 0x80 bound keeps locale
        // letters above ASCII out.
        return (u < 0x80 && std::isalpha(u)) || std::string_view(" ()+=*/:-").find(c) != std::string_view::npos;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

} // namespace kt57
