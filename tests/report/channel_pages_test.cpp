/*
 * Tests the report's channel pages: how many listed channels fit on a page, where page breaks
 * fall, when group heading lines appear, which channels count as listed, and how each row lays out
 * its columns. Tables are built from the default image by marking exactly the chosen MR and Book
 * entries in use, while the Weather channels stay in use. body() strips each page's header lines
 * so that rows and group lines can be counted.
 */
#include "report/ChannelPages.h"
#include "report/ReportPages.h"
#include "report/support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kt57 {
namespace {

// Every channel page begins with this many header lines; body() drops them and expects at least
// that many.
constexpr std::size_t kHeaderLines = 6;

// The default image's table with exactly these MR and Book entries in use (the ten Weather
// channels are always in use).
ImageData dataWithEntriesInUse(const std::vector<int>& inUse)
{
    ImageData data = test::defaultImageData();
    // All entries before the Weather group are MR and Book entries. Emptying them first leaves
    // inUse as the only ones listed.
    for (int index = 0; index < kGroupStart[GroupWeather]; ++index)
        data.table.entries[index].empty = 1;
    for (int index : inUse)
        data.table.entries[index].empty = 0;
    return data;
}

std::vector<int> firstMrEntries(int count)
{
    std::vector<int> entries(count);
    for (int i = 0; i < count; ++i)
        entries[i] = i;
    return entries;
}

// The lines of a channel page below its header block.
std::vector<std::string> body(const Report& report, int page)
{
    const std::vector<std::string> lines = report.pageLines(page);
    EXPECT_GE(lines.size(), kHeaderLines);
    return {lines.begin() + kHeaderLines, lines.end()};
}

bool isGroupLine(const std::string& line)
{
    return line == "***MR***" || line == "***Book MR***" || line == "***Weather***";
}

// Group heading lines are not rows, so they are subtracted; the 70-per-page limit applies to this
// count.
std::size_t rowCount(const std::vector<std::string>& lines)
{
    return lines.size() - static_cast<std::size_t>(
                              std::count_if(lines.begin(), lines.end(), isGroupLine));
}

Report reportOf(const ImageData& data)
{
    return Report(data.image, data.table, data.system, "<none>");
}

TEST(ChannelPages, SeventyListedChannelsFillOnePageAndTheSeventyFirstStartsAnother)
{
    // Pages counts the parameter page plus the channel pages. With no MR in use only the ten
    // Weather channels remain. 60 + 10 = 70 fills page 2 exactly, while 61 + 10 = 71 moves one row
    // to page 3. 130 + 10 = 140 fills two pages, 131 needs a fourth, and 150 + 10 = 160 leaves 20
    // rows on page 4.
    const struct { int mrInUse; int pages; std::size_t lastPageRows; } cases[] = {
        {0, 2, 10}, {60, 2, 70}, {61, 3, 1}, {130, 3, 70}, {131, 4, 1}, {150, 4, 20},
    };
    for (const auto& c : cases) {
        const Report report = reportOf(dataWithEntriesInUse(firstMrEntries(c.mrInUse)));
        ASSERT_EQ(report.pageCount(), c.pages) << c.mrInUse;
        // Every channel page except the last holds exactly 70 rows.
        for (int page = 2; page < c.pages; ++page)
            EXPECT_EQ(rowCount(body(report, page)), 70u) << c.mrInUse << " page " << page;
        EXPECT_EQ(rowCount(body(report, c.pages)), c.lastPageRows) << c.mrInUse;
    }
}

TEST(ChannelPages, ThePageAfterABreakContinuesWithTheNextListedChannel)
{
    // 61 MR channels and the Weather channels: the last Weather channel is left for page 3.
    const Report report = reportOf(dataWithEntriesInUse(firstMrEntries(61)));
    const std::vector<std::string> page2 = body(report, 2);
    EXPECT_EQ(page2.front(), "***MR***");
    // Page 2 holds the MR line, 61 MR rows, the Weather line at index 62, then nine Weather rows:
    // 72 lines, of which 70 are rows.
    EXPECT_EQ(page2.at(62), "***Weather***");
    EXPECT_EQ(page2.back().substr(0, 13), "9   AM  WX-09");
    EXPECT_EQ(page2.size(), 72u);

    const std::vector<std::string> page3 = body(report, 3);
    // Page 3 has WX-10 alone; the Weather group line is not repeated, because the group began on
    // page 2.
    ASSERT_EQ(page3.size(), 1u);
    EXPECT_EQ(page3.front().substr(0, 13), "10  AM  WX-10");
}

TEST(ChannelPages, AGroupLineStandsBeforeItsFirstEntryOnlyWhenThatEntryIsListed)
{
    // Index 0 is MR 1 and index 150 is Book 1, so {0, 1, 150, 151} lists MR 1 and 2 and Book 1 and
    // 2. Each expected start is matched as a prefix of its line.
    const struct {
        const char* name;
        std::vector<int> inUse;
        std::vector<std::string> starts;  // how the lines after the header start
    } cases[] = {
        {"first entries in use", {0, 1, 150, 151},
         {"***MR***", "1  ", "2  ", "***Book MR***", "1  ", "2  ", "***Weather***"}},
        // MR channel 1 and Book channel 1 empty: their groups start without a group line.
        {"first entries empty", {1, 2, 151}, {"2  ", "3  ", "2  ", "***Weather***"}},
        {"no MR or Book channel", {}, {"***Weather***", "1  "}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = body(reportOf(dataWithEntriesInUse(c.inUse)), 2);
        ASSERT_GE(lines.size(), c.starts.size()) << c.name;
        for (std::size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_TRUE(lines[i].starts_with(c.starts[i])) << c.name << " line " << i;
    }
}

TEST(ChannelPages, AGroupLineOnANewPageDoesNotCountAmongItsRows)
{
    // 70 MR channels fill page 2; page 3 begins with the Weather group line.
    const Report report = reportOf(dataWithEntriesInUse(firstMrEntries(70)));
    ASSERT_EQ(report.pageCount(), 3);
    // Page 2 holds the header, the MR line and 70 rows. Page 3 holds the Weather line plus ten
    // rows, 11 lines, and that line takes no place among the 70.
    EXPECT_EQ(report.pageLines(2).size(), kHeaderLines + 1 + 70);
    const std::vector<std::string> page3 = body(report, 3);
    ASSERT_EQ(page3.size(), 11u);
    EXPECT_EQ(page3.front(), "***Weather***");
}

TEST(ChannelPages, AChannelWithATransmitFrequencyOnlyIsListedAndCounted)
{
    ImageData data = dataWithEntriesInUse(firstMrEntries(60));
    // Entry 0 keeps only its transmit frequency and entry 2 only its receive frequency. Only entry
    // 1, with neither, drops out, so 60 - 1 + 10 = 69 channels are listed.
    data.table.entries[0].rxHz = 0;
    data.table.entries[1].rxHz = 0;
    data.table.entries[1].txHz = 0;
    data.table.entries[2].txHz = 0;
    // 59 MR and 10 Weather channels: one page, whose rows all get printed.
    EXPECT_EQ(listedChannelCount(data.table), 69);
    const Report report = reportOf(data);
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(rowCount(body(report, 2)), 69u);
}

TEST(ChannelPages, RowsPrintEachFieldInItsColumn)
{
    ChannelData am25;  // the default: AM, 25k, 118.000, simplex, clock shift off

    ChannelData am833Split = am25;
    am833Split.amStep = AmStep833;
    am833Split.rxMHz = 112.005;
    am833Split.txMHz = 118.010;
    am833Split.split = 1;
    am833Split.tag = "ATIS 1";
    am833Split.clockShift = 0;
    am833Split.tagDisplay = 1;
    am833Split.skip = 1;

    ChannelData fm = am25;
    fm.mode = ModeFm;
    fm.rxMHz = 150.0;
    fm.fmStep = 0;
    fm.tag = "ABCDEFGH";

    ChannelData fm125 = fm;
    fm125.fmStep = 2;

    ChannelData wx = am25;
    wx.mode = ModeWx;
    wx.rxMHz = 162.55;
    wx.fmStep = 6;

    ChannelData unknownMode = wx;
    unknownMode.mode = 3;

    const struct { const char* name; ChannelData channel; int index; const char* row; } cases[] = {
        {"AM 25k, MR 1", am25, 0,
         "1   AM            118.000  ---.---  25k    ---- - - - Simplex"},
        {"AM 8.33k split, MR 150", am833Split, 149,
         "150 AM  ATIS 1    112.005  118.010  8.33k  ---- X X X Split  "},
        {"FM, Book 1", fm, 150,
         "1   FM  ABCDEFGH  150.000  ---.---  ----   5k   - - - Simplex"},
        // "12.5k" is one character wider than its column.
        {"FM 12.5k, Book 100", fm125, 249,
         "100 FM  ABCDEFGH  150.000  ---.---  ----   12.5k - - - Simplex"},
        {"WX, Weather 1", wx, 250,
         "1   WX            162.550  ---.---  ----   ---- - - - Simplex"},
        {"mode 3, Weather 10", unknownMode, 259,
         "10  ?             162.550  ---.---  ----   ---- - - - Simplex"},
    };
    // Rows are numbered within their group: index 149 prints 150, 150 prints 1 (Book), 249 prints
    // 100, and 250 prints 1 (Weather).
    for (const auto& c : cases)
        EXPECT_EQ(channelRow(c.channel, c.index), c.row) << c.name;
}

} // namespace
} // namespace kt57
