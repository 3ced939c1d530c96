#pragma once
// A CSV channel list (CHIRP's generic format, as exportChannelCsv writes it) applied to the
// channel table field by field, each field as pasting its text into the grid applies it.

#include "model/ChannelTable.h"
#include "model/SystemSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt57 {

// Where the rows go: nothing for each row to its Location, else the table index of the channel
// that takes the first row, the others following it within its group.
using ImportStart = std::optional<int>;

// "GROUP[:N]": MR, BOOK or WEATHER (WX too, any case) and a channel number within the group,
// 1 when left out. Nothing, with `error` saying why, for anything else.
std::optional<int> parseImportStart(std::string_view text, std::string& error);

struct RefusedRow {
    int line = 0;         // where the row starts in the file
    std::string reason;
};

struct ImportResult {
    std::string error;    // the list as a whole cannot be read: nothing was applied
    int imported = 0;     // rows applied
    bool changed = false; // whether any channel changed
    std::vector<RefusedRow> refused;
};

// Applies every row of `csv` in order. Columns are found by their names in the header (any
// order; unknown ones ignored); Location and Frequency must be there. A row changes only the
// fields that differ from the channel's, in this order: the slot is taken into use, receive
// frequency, step, split and transmit frequency (Duplex "split" with Offset as the transmit
// frequency, or "+"/"-" with Offset from the receive frequency), TAG (cut to eight), skip. A
// WEATHER channel takes a change of Skip only. A row the rules refuse leaves its channel as it
// was and is listed with its line and the reason; the other rows are applied.
ImportResult importChannelCsv(ChannelTable& table, const SystemSettings& system, std::string_view csv,
                              ImportStart start = std::nullopt);

// "Imported 12 channels." or "Imported 12 channels; 3 rows refused:".
std::string importSummary(const ImportResult& result);
// "line 5: the reason", one for each refused row.
std::vector<std::string> refusedRowLines(const ImportResult& result);

} // namespace kt57
