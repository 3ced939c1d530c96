#pragma once
// Words and numbers as a person types them on a command line or in a file.

#include <optional>
#include <string_view>

namespace kt57 {

// Equal but for the case of letters.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// The whole text read as a decimal number; nothing when it is not one, or holds more.
std::optional<int> wholeNumber(std::string_view text);
std::optional<double> decimalNumber(std::string_view text);

} // namespace kt57
