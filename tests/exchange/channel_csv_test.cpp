// The channel list exported in CHIRP's generic CSV format.

#include "exchange/ChannelCsv.h"

#include "model/Document.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace kt57 {
namespace {

// The exact header the export must begin with, in CHIRP's generic column order; the test matches
// it followed by "\r\n" against the start of the exported text.
constexpr const char* kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// The lines of the CSV text (none holds a line break in a field) by Location, the header as 0.
std::map<int, std::string> linesByLocation(const std::string& csv)
{
    std::map<int, std::string> lines;
    // Every line, the last included, is taken to end in "\r\n", which the test also checks; the
    // next line starts two bytes past the one just found.
    for (std::size_t start = 0; start < csv.size();) {
        const std::size_t end = csv.find("\r\n", start);
        const std::string line = csv.substr(start, end - start);
        // std::stoi reads only the leading digits, so a row such as "21,\"A,B\"\"C\",..." is keyed
        // 21; a second row with the same Location would replace the first in the map.
        lines[line.starts_with("Location,") ? 0 : std::stoi(line)] = line;
        start = end + 2;
    }
    return lines;
}

// ChannelData keeps its defaults except for mode and rxHz; the optional callback then sets
// whatever a case needs, such as tag, steps or split.
ChannelData channel(int mode, std::int32_t rxHz, std::function<void(ChannelData&)> more = {})
{
    ChannelData data;
    data.mode = mode;
    data.rxHz = rxHz;
    if (more)
        more(data);
    return data;
}

TEST(ChannelCsv, OneRowPerChannelInUseWithItsFields)
{
    // The table starts as the default image unpacks it, so the slots the cases leave alone hold
    // the default channels.
    ImageData data;
    data.image = defaultImage();
    unpackImage(data);
    ChannelTable& table = data.table;
    for (ChannelData& entry : table.entries)
        entry.empty = entry.empty || &entry - table.entries.data() < kGroupStart[GroupWeather];

    // index is the 0-based slot and the expected line's Location is index + 1. The rows show
    // trailing blanks dropped from Name, fmStep 0 to 6 written as TStep 5.00 to 50.00, split
    // written as Duplex "split" with the transmit frequency in Offset, ModeWx written as FM with "
    // WX" added to Comment, a Name holding a comma and a quote quoted with the quote doubled, skip
    // written as "S", and BOOK and WEATHER slots named in Comment from their own group's 1.
    const struct {
        int index;
        ChannelData channel;
        const char* line;
    } cases[] = {
        {0, channel(ModeAm, 118000000, [](ChannelData& c) { c.tag = "TOWER   "; }),
         "1,TOWER,118.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,,MR 1,,,,"},
        {1, channel(ModeAm, 118008333, [](ChannelData& c) { c.amStep = AmStep833; }),
         "2,,118.008333,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,8.33,,,MR 2,,,,"},
        {2, channel(ModeAm, 112000000, [](ChannelData& c) { c.split = 1; c.txHz = 119100000; }),
         "3,,112.000000,split,119.100000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,,MR 3,,,,"},
        {3, channel(ModeFm, 150005000, [](ChannelData& c) { c.fmStep = 0; }),
         "4,,150.005000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,,MR 4,,,,"},
        {4, channel(ModeFm, 150010000, [](ChannelData& c) { c.fmStep = 1; }),
         "5,,150.010000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,10.00,,,MR 5,,,,"},
        {5, channel(ModeFm, 150012500, [](ChannelData& c) { c.fmStep = 2; }),
         "6,,150.012500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,,MR 6,,,,"},
        {6, channel(ModeFm, 150015000, [](ChannelData& c) { c.fmStep = 3; }),
         "7,,150.015000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,15.00,,,MR 7,,,,"},
        {7, channel(ModeFm, 150020000, [](ChannelData& c) { c.fmStep = 4; }),
         "8,,150.020000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,20.00,,,MR 8,,,,"},
        {8, channel(ModeFm, 150025000, [](ChannelData& c) { c.fmStep = 5; }),
         "9,,150.025000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,25.00,,,MR 9,,,,"},
        {9, channel(ModeFm, 150050000, [](ChannelData& c) { c.fmStep = 6; }),
         "10,,150.050000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,50.00,,,MR 10,,,,"},
        {19, channel(ModeWx, 162550000),
         "20,,162.550000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,25.00,,,MR 20 WX,,,,"},
        {20, channel(ModeAm, 121500000, [](ChannelData& c) { c.tag = "A,B\"C"; }),
         "21,\"A,B\"\"C\",121.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,,MR 21,,,,"},
        {154, channel(ModeAm, 125000000, [](ChannelData& c) { c.skip = 1; c.tag = "GROUND"; }),
         "155,GROUND,125.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,S,,BOOK 5,,,,"},
        {252, channel(ModeWx, 162400000, [](ChannelData& c) { c.tag = "WX-03"; }),
         "253,WX-03,162.400000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,25.00,,,WEATHER 3 WX,,,,"},
    };
    // The cases replace whole entries, so empty and every other field take the values channel()
    // gave them.
    for (const auto& c : cases)
        table.entries[static_cast<std::size_t>(c.index)] = c.channel;

    const std::string csv = exportChannelCsv(table);
    const std::map<int, std::string> lines = linesByLocation(csv);
    EXPECT_TRUE(csv.starts_with(std::string(kHeader) + "\r\n"));
    EXPECT_TRUE(csv.ends_with("\r\n"));
    // The cases and the nine WEATHER channels left as they were; no empty slot.
    EXPECT_EQ(lines.size(), 1 + std::size(cases) + 9);
    for (const auto& c : cases)
        EXPECT_EQ(lines.at(c.index + 1), c.line);
    // The default WEATHER 1 is AM, so its Comment has no " WX"; that suffix follows the channel's
    // mode, not its group.
    EXPECT_EQ(lines.at(251),
              "251,WX-01,118.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,,WEATHER 1,,,,");
}

} // namespace
} // namespace kt57
