// A CSV channel list applied to the channel table as pasting into the grid applies it.

#include "exchange/ChannelCsv.h"
#include "exchange/ChannelImport.h"

#include "model/Document.h"
#include "model/TagCode.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace kt57 {
namespace {

// The header ends in "\r\n" so that rows from row() can be appended to it directly.
constexpr const char* kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

ImageData opened(const MemoryImage& image)
{
    ImageData data;
    data.image = image;
    unpackImage(data);
    return data;
}

// The bytes File Save writes for `data`.
MemoryImage saved(ImageData data)
{
    packImage(data);
    return data.image;
}

// The default image with the receive expansion, so that FM channels can be imported.
ImageData expandedImage()
{
    // The import reads data.system to decide which bands a row may use, so both flags are set on
    // the opened copy before any CSV is applied.
    ImageData data = opened(defaultImage());
    data.system.receiveExpansion = 1;
    data.system.weatherBand = 1;
    return data;
}

// Columns follow the export's order, with the tone columns at the values the export writes and
// Mode always "AM"; a 145 MHz row still ends up as an FM channel, so the import does not apply
// Mode as written.
std::string row(const std::string& location, const std::string& name, const std::string& frequency,
                const std::string& duplex = "", const std::string& offset = "0.000000",
                const std::string& step = "25.00", const std::string& skip = "")
{
    return location + "," + name + "," + frequency + "," + duplex + "," + offset +
           ",,88.5,88.5,023,NN,023,Tone->Tone,AM," + step + "," + skip + ",,,,,,\r\n";
}

TEST(ChannelImport, ExportThenImportChangesNothingThatSaveWrites)
{
    // The fixed seed gives the same hundred random images on every run, next to the default image.
    std::mt19937 random(4104);
    std::vector<MemoryImage> images{defaultImage()};
    for (int i = 0; i < 100; ++i) {
        MemoryImage image;
        for (std::uint8_t& byte : image)
            byte = static_cast<std::uint8_t>(random());
        images.push_back(image);
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        ImageData data = opened(images[i]);
        // The reference is saved from the opened data rather than the raw bytes, since opening can
        // repair an image; only what the export and import round trip adds would then show.
        const MemoryImage before = saved(data);
        const std::string csv = exportChannelCsv(data.table);
        const ImportResult result = importChannelCsv(data.table, data.system, csv);
        EXPECT_EQ(result.error, "") << "image " << i;
        // gtest evaluates the streamed message only when the check fails, so front() is reached
        // only when refused holds at least one row.
        EXPECT_TRUE(result.refused.empty()) << "image " << i << ": " << result.refused.front().reason;
        EXPECT_FALSE(result.changed) << "image " << i;
        EXPECT_EQ(saved(data), before) << "image " << i;
    }
}

TEST(ChannelImport, NumbersAsASpreadsheetWritesThemBackChangeNothing)
{
    ImageData data = opened(defaultImage());
    // MR 3 gets an 8.33 kHz channel at 118.008333 MHz; the data is then reopened from its saved
    // bytes, so the table matches what the image itself holds.
    data.table.entries[2].empty = 0;
    data.table.entries[2].amStep = AmStep833;
    data.table.entries[2].amRxUnit = 1;
    data.table.entries[2].rxHz = 118008333;
    data = opened(saved(data));
    const MemoryImage before = saved(data);
    // 118.000000 becomes 118, 25.00 becomes 25, 8.33 stays, 118.008333 loses digits.
    std::string csv = exportChannelCsv(data.table);
    // The rewrites trace as "118.000000" to "118", "0.000000" to "0" and "25.00," to "25,", while
    // "8.33" has no ".00" and stays. The search resumes at the replaced spot, and no replacement
    // holds its own pattern.
    for (const auto& [from, to] : {std::pair{".000000", ""}, {".00,", ","}, {"118.008333", "118.0083"}}) {
        for (std::size_t at = csv.find(from); at != std::string::npos; at = csv.find(from, at))
            csv.replace(at, std::string_view(from).size(), to);
    }
    // Without this check a rewrite that matched nothing would let the test pass without trying any
    // short form.
    ASSERT_NE(csv.find("\r\n251,WX-01,118,,0,,88.5,88.5,023,NN,023,Tone->Tone,AM,25,"), std::string::npos) << csv;
    const ImportResult result = importChannelCsv(data.table, data.system, csv);
    EXPECT_TRUE(result.refused.empty()) << result.refused.front().reason;
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(saved(data), before);
}

TEST(ChannelImport, ARowChangesItsChannelFieldByField)
{
    ImageData data = expandedImage();
    ChannelTable& table = data.table;
    // "tower" is upper-cased and padded to eight characters. Row 151 is BOOK 1, and Duplex "+"
    // with Offset 4.000000 from 115.000000 gives a split channel transmitting at 119.000000. The
    // WEATHER row changes only Skip.
    const std::string csv = std::string(kHeader) +
                            row("2", "tower", "118.008333", "", "0.000000", "8.33") +
                            row("3", "APP", "112.000000", "split", "119.100000") +
                            row("4", "LOCAL", "145.012500", "", "0.000000", "12.50", "S") +
                            row("151", "GROUND", "115.000000", "+", "4.000000") +
                            row("251", "WX-01", "118.000000", "", "0.000000", "25.00", "S");
    const ImportResult result = importChannelCsv(table, data.system, csv);
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.refused.empty()) << result.refused.front().reason;
    EXPECT_EQ(result.imported, 5);
    EXPECT_TRUE(result.changed);

    const ChannelData& mr2 = table.entries[1];
    EXPECT_EQ(mr2.empty, 0);
    EXPECT_EQ(mr2.tag, "TOWER   ");
    EXPECT_EQ(mr2.amStep, AmStep833);
    EXPECT_EQ(mr2.rxHz, 118008333);
    const ChannelData& mr3 = table.entries[2];
    EXPECT_EQ(mr3.split, 1);
    EXPECT_EQ(mr3.rxHz, 112000000);
    EXPECT_EQ(mr3.txHz, 119100000);
    const ChannelData& mr4 = table.entries[3];
    EXPECT_EQ(mr4.mode, ModeFm);
    EXPECT_EQ(mr4.fmStep, 2);
    EXPECT_EQ(mr4.rxHz, 145012500);
    EXPECT_EQ(mr4.skip, 1);
    const ChannelData& book1 = table.entries[150];
    EXPECT_EQ(book1.split, 1);
    EXPECT_EQ(book1.txHz, 119000000);
    EXPECT_EQ(table.entries[250].skip, 1);
}

TEST(ChannelImport, ColumnsAreFoundByNameInAnyOrder)
{
    ImageData data = expandedImage();
    // Extra has no meaning and is passed over. The later rows end in a bare "\n", and the second
    // has one field fewer than the header; neither is refused.
    const std::string csv = "Comment,Frequency,Power,Skip,Name,Location,Extra\r\n"
                            "whatever,121.500000,High,S,TOWER,5,x\n"
                            "\"a, b\",122.800000,,,\"UNICOM\",6\n";
    const ImportResult result = importChannelCsv(data.table, data.system, csv);
    EXPECT_TRUE(result.refused.empty()) << result.refused.front().reason;
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(data.table.entries[4].rxHz, 121500000);
    EXPECT_EQ(data.table.entries[4].tag, "TOWER   ");
    EXPECT_EQ(data.table.entries[4].skip, 1);
    EXPECT_EQ(data.table.entries[5].tag, "UNICOM  ");
}

TEST(ChannelImport, IntoPlacesTheRowsOneAfterAnother)
{
    ImageData data = expandedImage();
    std::string error;
    // "book:99" gives slot 150 + 98 = 248, because BOOK 1 is slot 150.
    const std::optional<int> start = parseImportStart("book:99", error);
    ASSERT_EQ(start, 150 + 98);
    const std::string csv = std::string(kHeader) + row("0", "A", "120.000000") +
                            row("0", "B", "121.000000") + row("0", "C", "122.000000");
    const ImportResult result = importChannelCsv(data.table, data.system, csv, start);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(data.table.entries[248].tag, "A       ");
    EXPECT_EQ(data.table.entries[249].tag, "B       ");
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_EQ(refusedRowLines(result), std::vector<std::string>{"line 4: past the end of the BOOK GROUP"});

    // A bare group name starts at its first slot, and group names are read without regard to case;
    // "wx:10" is 250 + 9.
    EXPECT_EQ(parseImportStart("MR", error), 0);
    EXPECT_EQ(parseImportStart("wx:10", error), 259);
    EXPECT_EQ(parseImportStart("WEATHER:11", error), std::nullopt);
    EXPECT_EQ(error, "no channel \"11\" in the WEATHER GROUP (1..10)");
    EXPECT_EQ(parseImportStart("VFO", error), std::nullopt);
    EXPECT_EQ(error, "unknown group \"VFO\" (MR, BOOK or WEATHER)");
}

TEST(ChannelImport, RefusedRowsLeaveTheirChannelAndSayWhy)
{
    // The image is opened without receive expansion, so only the bands the default system allows
    // are accepted.
    ImageData data = opened(defaultImage());
    const ChannelTable before = data.table;
    const struct {
        std::string row;
        std::string reason;
    } cases[] = {
        {row("0", "A", "120.000000"), "Location \"0\" is no channel number from 1 to 260"},
        {row("261", "A", "120.000000"), "Location \"261\" is no channel number from 1 to 260"},
        {row("x", "A", "120.000000"), "Location \"x\" is no channel number from 1 to 260"},
        {row("5", "A", "12O.000"), "MR 5: Frequency \"12O.000\" is not a frequency in MHz"},
        {row("5", "A", "170.000000"), "MR 5: 170.000000 MHz lies outside every band the radio receives"},
        {row("5", "A", "143.990000"), "MR 5: 143.990000 MHz lies outside every band the radio receives"},
        {row("5", "A", "107.000000"), "MR 5: 107.000000 MHz lies outside every band the radio receives"},
        {row("5", "CAFÉ", "120.000000"), "MR 5: Name \"CAFÉ\" holds \"É\", which the radio cannot show"},
        {row("5", "A_B", "120.000000"), "MR 5: Name \"A_B\" holds \"_\", which the radio cannot show"},
        {row("5", "A", "120.000000", "", "0", "6.25"),
         "MR 5: TStep \"6.25\" is no step of an AM channel (8.33 or 25)"},
        {row("5", "A", "120.000000", "off"), "MR 5: Duplex \"off\" is none of split, + and - (nor empty)"},
        {row("5", "A", "112.000000", "split", "abc"), "MR 5: Offset \"abc\" is not a frequency in MHz"},
        {row("5", "A", "112.000000", "split", "140.000000"),
         "MR 5: the transmit frequency 140.000000 MHz lies outside the transmit band"},
        {row("5", "A", "121.500000", "split", "119.000000"),
         "MR 5: split needs a receive frequency from 108.000 to 117.975 MHz"},
        {row("5", "A", "120.000000", "", "0", "25.00", "X"), "MR 5: Skip \"X\" is none of S, P and empty"},
        {row("251", "WX-01", "119.000000"), "WEATHER 1: a WEATHER channel takes a change of Skip only"},
        {row("251", "OTHER", "118.000000"), "WEATHER 1: a WEATHER channel takes a change of Skip only"},
    };
    std::string csv = kHeader;
    for (const auto& c : cases)
        csv += c.row;
    const ImportResult result = importChannelCsv(data.table, data.system, csv);
    EXPECT_EQ(result.imported, 0);
    EXPECT_FALSE(result.changed);
    ASSERT_EQ(result.refused.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(result.refused[i].line, static_cast<int>(i) + 2);
        EXPECT_EQ(result.refused[i].reason, cases[i].reason);
    }
    // A refused row leaves its channel exactly as it was.
    EXPECT_EQ(data.table.entries, before.entries);
}

TEST(ChannelImport, AListThatCannotBeReadAppliesNothing)
{
    ImageData data = opened(defaultImage());
    const struct {
        std::string csv;
        std::string error;
    } cases[] = {
        {"", "the list is empty"},
        {"Name,Frequency\r\nA,120.000000\r\n", "the first line does not name the columns Location and Frequency"},
        {"Location,Name\r\n1,A\r\n", "the first line does not name the columns Location and Frequency"},
        {std::string(kHeader) + "1,\"A,120.000\r\n", "line 2: a quoted field does not end"},
    };
    for (const auto& c : cases) {
        const ImportResult result = importChannelCsv(data.table, data.system, c.csv);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.imported, 0);
    }
}

TEST(ChannelImport, AFieldEqualToTheChannelsIsLeftAlone)
{
    ImageData data = opened(defaultImage());
    // A stored code the radio keeps at a blank of the TAG.
    ChannelData& mr1 = data.table.entries[0];
    mr1.tag = "AB      ";
    // The raw TAG is encoded from the text, and then one byte at a blank position is changed to a
    // stored value that the decoded text still shows as blank.
    mr1.tagRaw = encodeTag(mr1.tag, {});
    mr1.tagRaw[5] = 100;
    const MemoryImage before = saved(data);
    // The row's Name equals the decoded TAG, so the import must keep tagRaw unchanged, stray byte
    // included, for the saved bytes to match.
    const ImportResult result =
        importChannelCsv(data.table, data.system, std::string(kHeader) + row("1", "AB", "118.000000"));
    EXPECT_TRUE(result.refused.empty());
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(saved(data), before);
}

} // namespace
} // namespace kt57
