#pragma once
// One change `kt57 edit` makes: GROUP:N:COLUMN=TEXT, the text pasted into one cell of the grid.

#include <optional>
#include <string>
#include <string_view>

namespace kt57::cli {

struct EditAssignment {
    std::string argument;   // as given on the command line
    int index = 0;          // table index of the channel
    int column = 0;         // grid column 0..10
    std::string text;       // everything after the first "="
};

// GROUP is MR, BOOK or WX (any case), N the channel number within the group, COLUMN one of
// chn mode tag rx tx amstep fmstep clock tagdisplay skip split, the grid's columns in order
// (any case). On a malformed assignment `error` says why.
std::optional<EditAssignment> parseEditAssignment(std::string_view argument, std::string& error);

} // namespace kt57::cli
