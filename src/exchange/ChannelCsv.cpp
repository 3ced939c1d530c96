/*
 * Writes the channel table as CSV text: a header from kChannelCsvColumns, then one line for each
 * entry in use. channelRow builds its fields in header order, and csvLine joins them.
 */
#include "ChannelCsv.h"

#include "ChannelFields.h"
#include "CsvText.h"

#include <vector>

namespace kt57 {
namespace {

std::vector<std::string> channelRow(const ChannelData& channel, int index)
{
    // Only split value 1 counts as split; otherwise Duplex is empty and Offset is mhzText(0),
    // "0.000000".
    const bool split = channel.split == 1;
    std::string comment = channelName(index);
    // Mode is written as AM or FM, so WX mode survives only as this suffix, e.g. "WEATHER 1 WX".
    if (channel.mode == ModeWx)
        comment += " WX";
    return {std::to_string(index + 1),
            withoutTrailingBlanks(channel.tag),
            mhzText(channel.rxHz),
            split ? "split" : "",
            split ? mhzText(channel.txHz) : mhzText(0),
            "",            // Tone
            "88.5",        // rToneFreq
            "88.5",        // cToneFreq
            "023",         // DtcsCode
            "NN",          // DtcsPolarity
            "023",         // RxDtcsCode
            "Tone->Tone",  // CrossMode
            channel.mode == ModeAm ? "AM" : "FM",
            stepText(channel),
            channel.skip == 1 ? "S" : "",
            "",            // Power
            comment,
            "", "", "", ""};  // URCALL, RPT1CALL, RPT2CALL, DVCODE
}

} // namespace

std::string exportChannelCsv(const ChannelTable& table)
{
    std::string csv = csvLine(std::vector<std::string>(kChannelCsvColumns.begin(), kChannelCsvColumns.end()));
    for (int index = 0; index < kChannelCount; ++index) {
        const ChannelData& channel = table.entries[static_cast<std::size_t>(index)];
        // Entries with a nonzero empty flag are left out, so the Location numbers can have gaps.
        if (channel.empty == 0)
            csv += csvLine(channelRow(channel, index));
    }
    return csv;
}

} // namespace kt57
