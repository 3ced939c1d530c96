/*
 * Converts between display characters and the radio's tag codes: 0..9 are digits, 10..35 are
 * capital letters and 36..48 are symbols taken from two parallel strings. Encoding pads or cuts
 * the text to eight codes and keeps certain stored codes under spaces.
 */
#include "TagCode.h"

#include <string_view>

namespace kt57 {

namespace {

// Characters of codes 36..48. Codes 43..45 show as spaces.
constexpr std::string_view kSymbolsShown = " ()+=*/   :-_";
// Characters that map back to codes 36..48; 43..45 stand for three characters of the radio's
// own font that the display never produces.
constexpr std::string_view kSymbolsRead = " ()+=*/\xEB\xE6\xE5:-_";

} // namespace

char tagCodeToChar(std::uint8_t code)
{
    if (code <= 9)
        return static_cast<char>('0' + code);
    if (code <= 35)
        return static_cast<char>('A' + code - 10);
    // Symbols are indexed from kTagSpaceCode, so code 37 is kSymbolsShown[1], '('.
    if (code <= 48)
        return kSymbolsShown[code - kTagSpaceCode];
    return '\0';
}

std::uint8_t tagCharToCode(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'Z')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    // find returns the first match, so a space always maps to 36, never to 43..45.
    const std::size_t position = kSymbolsRead.find(c);
    return position == std::string_view::npos ? kTagUnknownCode
                                              : static_cast<std::uint8_t>(kTagSpaceCode + position);
}

std::string decodeTag(const std::array<std::uint8_t, kTagLength>& codes)
{
    std::string text;
    for (std::uint8_t code : codes) {
        const char c = tagCodeToChar(code);
        // Codes 49 and up end the text, including the 90..127 codes that encodeTag keeps and the
        // 64 given to unknown characters.
        if (c == '\0')
            break;
        text += c;
    }
    return text;
}

std::array<std::uint8_t, kTagLength> encodeTag(const std::string& text,
                                               const std::array<std::uint8_t, kTagLength>& previousRaw)
{
    std::array<std::uint8_t, kTagLength> codes{};
    for (int i = 0; i < kTagLength; ++i) {
        const char c = i < static_cast<int>(text.size()) ? text[i] : ' ';
        const std::uint8_t code = tagCharToCode(c);
        // Read as signed, stored codes 128..255 turn negative, so only 90..127 are kept: 100 under
        // a space stays 100, while 200 becomes 36.
        const auto previous = static_cast<std::int8_t>(previousRaw[i]);
        codes[i] = (code == kTagSpaceCode && previous >= 90) ? previousRaw[i] : code;
    }
    return codes;
}

} // namespace kt57
