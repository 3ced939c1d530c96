/*
 * Checks the whole output of the report on the default image. Page 1 lays the system and common
 * settings out beside the VFO column. Page 2 lists the channels in groups. The file name line
 * shows only the part after the last '/', and page numbers outside 1 and 2 give no lines.
 */
#include "report/ReportPages.h"
#include "report/support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt57 {
namespace {

using test::column;

// Checks the count first, so the per-line loop never indexes past either vector. It then names the
// index of each line that differs.
void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i;
}

TEST(Report, DefaultImagePrintsTheParameterPage)
{
    const ImageData data = test::defaultImageData();
    // The folder part of the path is dropped on the File Name line.
    const Report report(data.image, data.table, data.system, "/home/pilot/radios/KT57default.k57");

    // Stands in for an empty column on either side of a line.
    const std::string blank(50, ' ');
    expectLines(report.pageLines(1), {
        "                  **********  Bramlowe SKY-460 Portable Transceiver  **********",
        "",
        column("           File Name:  KT57default.k57", 55) +
            column("           Serial No:  #Q######", 55),
        blank,
        column(" *****System Parameters*****") + column(" *****VFO A/B*****"),
        column("         VFO A/B                 : VFO A") + column("       ---VFO A---"),
        column("         Current Mode            : VFO") +
            column("         Mode                    : AM"),
        column("         Emergency Mode           : Off", 51) +
            column("         Receive Frequency       : 118.000"),
        column("         ANL Status              : Off") +
            column("         Transmit Frequency      : ---.---"),
        column("         Dual Watch              : Off") +
            column("         Split                   : Simplex"),
        column("         Book Only               : On") +
            column("         AM Step                 : 25k"),
        column("         Weather Band            : Disable") +
            column("         Clock Shift             : Off"),
        column("         8.33k TX Expansion      : Disable") + blank,
        column("         TX Expansion            : Disable") + column("       ---VFO B---"),
        column("         RX Expansion            : Enable") +
            column("         Mode                    : AM"),
        blank + column("         Receive Frequency       : 118.000"),
        column(" *****Common Parameters*****") +
            column("         Transmit Frequency      : ---.---"),
        column("       ---Display & Sound---") +
            column("         Split                   : Simplex"),
        column("         Scan Pause Lamp         : On") +
            column("         AM Step                 : 25k"),
        column("         Lamp Mode               : Key on") +
            column("         Clock Shift             : Off"),
        column("         DIMMER                  : LV3"),
        column("         Power On Beep           : Mode1"),
        column("         Keypad Beeper           : On"),
        column("         WX Mode                 : ch"),
        column("         BOOK Mode               : TAG"),
        column("         MR Mode                 : ch"),
        column("         Sidetone Level          : 1"),
        column("         Beep Level              : 1"),
        column("         AF Volume Level         : 0"),
        blank,
        column("       ---TX/RX---"),
        column("         SQL Level               : 6"),
        column("         RX Save                 : ABS"),
        column("         Scan Stop Resume        : 5 Sec"),
        column("         DW/PRI                  : DW"),
        column("         PRI Time                : 2 Sec"),
        column("         T.O.T                   : Off"),
        blank,
        column("       ---Key Set/Misc---"),
        column("         Lock Status             : Off"),
        column("         PTT Key Dial Lock       : Key Lock"),
        column("         Emergency Function      : On"),
        column("         Weather Alert Function  : Off"),
        column("         Internal MIC            : Off"),
        column("         VOX                     : Off"),
        column("         VOX Delay               : 1.0s"),
        column("         VOX Sensitivity         : 4"),
        column("         DIAL/VOL                : DIAL=CH,KEY=Vol"),
        "",
    });
}

// The default has one MR channel, one Book MR channel and ten weather channels. All twelve fit on
// page 2, so the report has just two pages.
TEST(Report, DefaultImageListsItsTwelveChannelsOnOnePage)
{
    const ImageData data = test::defaultImageData();
    const Report report(data.image, data.table, data.system, "KT57default.k57");

    ASSERT_EQ(report.pageCount(), 2);
    // Each group has its own header line and numbers its channels from 1.
    const std::vector<std::string> expected{
        "*****************   CHANNEL DATA  ***************************",
        "     M                                          C T S        ",
        "     o                                          L A K        ",
        "     d            F R E Q U E N C Y    S t e p  K G I        ",
        " CH  e    TAG     Receive  Transmit   AM    FM  S A P  Split ",
        "-------------------------------------------------------------",
        "***MR***",
        "1   AM            118.000  ---.---  25k    ---- - - - Simplex",
        "***Book MR***",
        "1   AM            118.000  ---.---  25k    ---- - - - Simplex",
        "***Weather***",
        "1   AM  WX-01     118.000  ---.---  25k    ---- - - - Simplex",
        "2   AM  WX-02     118.000  ---.---  25k    ---- - - - Simplex",
        "3   AM  WX-03     118.000  ---.---  25k    ---- - - - Simplex",
        "4   AM  WX-04     118.000  ---.---  25k    ---- - - - Simplex",
        "5   AM  WX-05     118.000  ---.---  25k    ---- - - - Simplex",
        "6   AM  WX-06     118.000  ---.---  25k    ---- - - - Simplex",
        "7   AM  WX-07     118.000  ---.---  25k    ---- - - - Simplex",
        "8   AM  WX-08     118.000  ---.---  25k    ---- - - - Simplex",
        "9   AM  WX-09     118.000  ---.---  25k    ---- - - - Simplex",
        "10  AM  WX-10     118.000  ---.---  25k    ---- - - - Simplex",
    };
    expectLines(report.pageLines(2), expected);
}

// The File Name line is 23 characters of label, then a 32-wide name column, then the serial label
// and its own 32-wide column.
TEST(Report, ShowsTheFileNameWithoutItsFolderOnOneLine)
{
    const ImageData data = test::defaultImageData();
    // Each control character, whether line end, tab or DEL, becomes one '?'. Non-ASCII letters are
    // kept.
    const struct { const char* currentFile; const char* shown; } cases[] = {
        {"<none>", "<none>"},
        {"radio.K57", "radio.K57"},
        {"/media/usb/backups/2024 club radio.K57", "2024 club radio.K57"},
        // Longer than its column: shown whole, pushing the serial number right.
        {"/tmp/a-file-name-longer-than-its-thirty-two-columns.k57",
         "a-file-name-longer-than-its-thirty-two-columns.k57"},
        // A line end or another control character in a name would break the line on paper.
        {"/tmp/two\nlines\t\x7f.K57", "two?lines??.K57"},
        {"/tmp/Überflug.K57", "Überflug.K57"},
    };
    for (const auto& c : cases) {
        const Report report(data.image, data.table, data.system, c.currentFile);
        // column() counts bytes, so for the UTF-8 name the report must also pad to 32 bytes, not
        // 32 letters.
        EXPECT_EQ(report.pageLines(1).at(2), "           File Name:  " + column(c.shown, 32) +
                                                 "           Serial No:  " + column("#Q######", 32))
            << c.currentFile;
    }
}

// Pages are numbered from 1. On the default image, 0, any negative number and any number past
// pageCount() give an empty list.
TEST(Report, PagesOutsideTheReportHaveNoLines)
{
    const ImageData data = test::defaultImageData();
    const Report report(data.image, data.table, data.system, "<none>");
    EXPECT_TRUE(report.pageLines(0).empty());
    EXPECT_TRUE(report.pageLines(3).empty());
    EXPECT_TRUE(report.pageLines(-1).empty());
}

} // namespace
} // namespace kt57
