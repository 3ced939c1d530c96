#pragma once
// The characters a typed entry field lets through (the settings pages' fields, the channel
// grid's in-place entry); every other character is dropped.

namespace kt57 {

enum class EntryFilter {
    Frequency,    // digits, "." and space
    Temperature,  // digits, ".", space, "-" and "+"
    Tag,          // digits, letters (either case), space and ( ) + = * / : -
};

// Whether a typed `c` passes `filter`. Backspace always does; nothing beyond 7-bit ASCII does.
// The underscore is refused in a TAG although the radio can show it.
bool passesFilter(EntryFilter filter, char c);

} // namespace kt57
