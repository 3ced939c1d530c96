#pragma once
// printf-style formatting of the report's fixed-width text.

#include <string>

namespace kt57 {

// The text printf would make of `format` and its arguments, always with a decimal point: the
// desktop program takes the user's locale, whose numbers may use a comma.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kt57
