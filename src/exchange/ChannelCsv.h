#pragma once
// The channel list in CHIRP's generic CSV format, the one radio users pass between programs,
// radios and spreadsheets: one row per channel, its columns named by the header line.

#include "model/ChannelTable.h"

#include <array>
#include <string>

namespace kt57 {

// The header, in order.
inline constexpr std::array<const char*, 21> kChannelCsvColumns{
    "Location", "Name",     "Frequency", "Duplex",   "Offset",       "Tone",      "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",     "Power",    "Comment",   "URCALL",   "RPT1CALL",     "RPT2CALL",  "DVCODE"};

// The header and one row per channel in use (MR, BOOK and WEATHER, in table order): Location is
// the absolute channel number 1..260, Name the TAG without trailing blanks, Frequency the
// receive frequency; a split channel has Duplex "split" and its transmit frequency as Offset;
// Mode "AM" or "FM" (a WX channel is FM and its Comment says WX); TStep the step in kHz; Skip
// "S" when skipped; the Comment names the group and number ("MR 3"). The radio has no tones,
// power levels or D-STAR calls: those columns hold CHIRP's neutral values or nothing.
std::string exportChannelCsv(const ChannelTable& table);

} // namespace kt57
