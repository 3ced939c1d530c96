/*
 * Parses typed words and numbers with std::from_chars, which ignores the locale and accepts no
 * leading spaces or plus sign.
 */
#include "TextParse.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kt57 {
namespace {

template <typename Number>
std::optional<Number> numberOf(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters or an out-of-range value give nothing: "12a" and "99999999999" both fail
    // for int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // Texts of different lengths are never equal; the unsigned cast keeps tolower defined for
    // bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<int> wholeNumber(std::string_view text)
{
    return numberOf<int>(text);
}

std::optional<double> decimalNumber(std::string_view text)
{
    return numberOf<double>(text);
}

} // namespace kt57
