/*
 * Turns one edit argument of the form GROUP:N:COLUMN=TEXT into the table index, grid column and
 * text that pasting needs. The part before the first "=" must hold exactly two colons. The group
 * word and the column name are looked up in fixed word lists, ignoring case, and their positions
 * in those lists become the group and column numbers. The channel number is checked against the
 * group's size. Each failure returns nothing and leaves a message in `error`.
 */
#include "EditAssignment.h"

#include "model/ChannelEdits.h"
#include "model/ChannelTable.h"
#include "model/TextParse.h"

#include <array>

namespace kt57::cli {

namespace {

// A name's position in this list is the grid column number handed to pasting, so the order must
// match the grid's columns.
constexpr std::array<std::string_view, kChannelColumnCount> kColumnNames{
    "chn", "mode", "tag", "rx", "tx", "amstep", "fmstep", "clock", "tagdisplay", "skip", "split"};
// A word's position here is the group index used with kGroupSize and kGroupStart.
constexpr std::array<std::string_view, kGroupCount> kGroupWords{"MR", "BOOK", "WX"};

// Returns the index of the first entry that equals `word` ignoring case, or -1 when none does.
template <std::size_t N>
int positionIgnoringCase(const std::array<std::string_view, N>& words, std::string_view word)
{
    for (std::size_t i = 0; i < N; ++i)
        if (sameIgnoringCase(words[i], word))
            return static_cast<int>(i);
    return -1;
}

} // namespace

std::optional<EditAssignment> parseEditAssignment(std::string_view argument, std::string& error)
{
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        error = "no \"=\": write GROUP:N:COLUMN=TEXT";
        return std::nullopt;
    }
    const std::string_view cell = argument.substr(0, equals);
    const std::size_t first = cell.find(':');
    // With no first colon, `second` stays npos, so the single check below rejects the cell.
    const std::size_t second = first == std::string_view::npos ? first : cell.find(':', first + 1);
    // Rejects both fewer and more than two colons: "MR:3:rx:x=1" fails here. Colons in TEXT come
    // after "=" and are not part of `cell`.
    if (second == std::string_view::npos || cell.find(':', second + 1) != std::string_view::npos) {
        error = "the cell is not GROUP:N:COLUMN";
        return std::nullopt;
    }

    const int group = positionIgnoringCase(kGroupWords, cell.substr(0, first));
    if (group < 0) {
        error = "unknown group \"" + std::string(cell.substr(0, first)) + "\" (MR, BOOK or WX)";
        return std::nullopt;
    }
    const std::string_view numberText = cell.substr(first + 1, second - first - 1);
    const int groupSize = kGroupSize[static_cast<std::size_t>(group)];
    const std::optional<int> number = wholeNumber(numberText);
    if (!number || *number < 1 || *number > groupSize) {
        error = "no channel \"" + std::string(numberText) + "\" in " + std::string(kGroupWords[group]) + " (1.." +
                std::to_string(groupSize) + ")";
        return std::nullopt;
    }
    const std::string_view columnText = cell.substr(second + 1);
    const int column = positionIgnoringCase(kColumnNames, columnText);
    if (column < 0) {
        error = "unknown column \"" + std::string(columnText) + "\"";
        return std::nullopt;
    }
    // The index is the group's first table index plus N-1, so N=1 is the group's first slot. TEXT
    // is everything after the first "=", so "MR:1:tag=A=B" pastes "A=B".
    return EditAssignment{std::string(argument), kGroupStart[static_cast<std::size_t>(group)] + *number - 1, column,
                          std::string(argument.substr(equals + 1))};
}

} // namespace kt57::cli
