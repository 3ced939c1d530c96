#pragma once
// printf-style formatting of fixed-width text (the printed report, the channel grid's cells).

#include <string>

namespace kt57 {

// The text printf would make of `format` and its arguments, always with a decimal point: the
// desktop program takes the user's locale, whose numbers may use a comma.
std::string printfText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kt57
