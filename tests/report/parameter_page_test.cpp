/*
 * Checks page 1 of the report one setting at a time. Each case writes a value into a fresh default
 * image, through the decoded system settings, a bit field, a raw byte or KeySetSettings, and then
 * reads the one line the report prints for that setting. The left column is compared as the label
 * plus the text padded to 15 characters, after the 50-character VFO column has been cut off the
 * lines that carry it. Where a settings dialog list is given, its texts must equal the printed
 * ones value by value. Two further tests edit VFO A or B through VfoSettings and read the seven
 * lines each VFO has in the right column.
 */
#include "model/ChannelRecord.h"
#include "model/CommonSettings.h"
#include "model/ImageLayout.h"
#include "model/ValueNames.h"
#include "model/VfoSettings.h"
#include "report/ReportPages.h"
#include "report/support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kt57 {
namespace {

using test::column;
using Setter = std::function<void(ImageData&, int)>;

// Page 1 lines: four identity lines come before the two columns.
constexpr int kFirstColumnLine = 4;
// The VFO column beside the first 16 lines of the left column.
constexpr int kRightColumnLines = 16;
// The right column is padded to this width, so on a line that carries it the left column is
// everything but the last 50 characters.
constexpr std::size_t kRightColumnWidth = 50;

// Writes into the decoded system settings rather than the image, since parameterPage hands
// data.system to the report alongside the image.
Setter systemField(int SystemSettings::*field)
{
    return [field](ImageData& data, int value) { data.system.*field = value; };
}

Setter bits(layout::BitField field)
{
    // Writes the value into the image bits through layout::writeField, so the report sees it only
    // by decoding the image.
    return [field](ImageData& data, int value) { layout::writeField(data.image, field, value); };
}

// Stores the whole value as one image byte, so only 0 to 255 survive the cast; the cases stay
// within that range, e.g. 0x7F and 255.
Setter byte(std::size_t offset)
{
    return [offset](ImageData& data, int value) {
        data.image[offset] = static_cast<std::uint8_t>(value);
    };
}

// Takes a list index rather than raw bits: the index is set on KeySetSettings and store writes it
// into the image.
Setter pttKeyDialLock()
{
    return [](ImageData& data, int listIndex) {
        KeySetSettings settings;
        // Loading first keeps the other key-set fields as the default image has them when store
        // writes them back.
        settings.load(data.image);
        settings.pttKeyDialLock = listIndex;
        settings.store(data.image);
    };
}

std::vector<std::string> parameterPage(const ImageData& data)
{
    return Report(data.image, data.table, data.system, "<none>").pageLines(1);
}

// One printed setting and the values tried for it.
struct FieldCase {
    const char* label;    // the line up to its value
    int columnLine;       // index in the left column
    // Writes one value into the image data.
    Setter set;
    // The values need not be contiguous; out-of-range values are listed with the "?" the report
    // prints for them.
    std::vector<std::pair<int, const char*>> shown;  // value and the text printed for it
    // The settings dialog's list, where the report prints the same texts.
    std::optional<std::span<const char* const>> dialogList;
};

// A fresh default image is built for every value, so no two values of one case can mask each
// other.
TEST(ParameterPage, EveryFieldPrintsTheTextOfItsValue)
{
    // Labels are 35 characters wide, so a label plus a 15-character value fills 50; the Emergency
    // Mode label has one more space and makes 51.
    const FieldCase cases[] = {
        {"         VFO A/B                 : ", 1, systemField(&SystemSettings::vfoAB),
         {{0, "VFO A"}, {1, "VFO B"}, {2, "?"}}, kVfoABNames},
        {"         Current Mode            : ", 2, systemField(&SystemSettings::currentMode),
         {{0, "VFO    "}, {1, "MR     "}, {2, "Book MR"}, {3, "WX     "}}, kCurrentModeNames},
        {"         Emergency Mode           : ", 3, systemField(&SystemSettings::emergencyMode),
         {{0, "Off      "}, {1, "Emergency"}}, std::nullopt},
        {"         ANL Status              : ", 4, systemField(&SystemSettings::anlStatus),
         {{0, "Off"}, {1, "On "}}, std::nullopt},
        {"         Dual Watch              : ", 5, systemField(&SystemSettings::dualWatch),
         {{0, "Off"}, {1, "On "}}, std::nullopt},
        {"         Book Only               : ", 6, systemField(&SystemSettings::bookOnly),
         {{0, "Off"}, {1, "On "}}, std::nullopt},
        {"         Weather Band            : ", 7, systemField(&SystemSettings::weatherBand),
         {{0, "Disable"}, {1, "Enable "}}, std::nullopt},
        {"         8.33k TX Expansion      : ", 8, systemField(&SystemSettings::txExpansion833k),
         {{0, "Disable"}, {1, "Enable "}}, std::nullopt},
        {"         TX Expansion            : ", 9, systemField(&SystemSettings::txExpansion),
         {{0, "Disable"}, {1, "Enable "}}, std::nullopt},
        {"         RX Expansion            : ", 10, systemField(&SystemSettings::receiveExpansion),
         {{0, "Disable"}, {1, "Enable "}}, std::nullopt},

        {"         Scan Pause Lamp         : ", 14, bits(layout::kScanPauseLamp),
         {{0, "Off"}, {1, "On "}}, std::nullopt},
        {"         Lamp Mode               : ", 15, bits(layout::kLampMode),
         {{0, "Off    "}, {1, "Continue"}, {2, "Key on "}, {3, "?"}}, std::nullopt},
        {"         DIMMER                  : ", 16, bits(layout::kDimmer),
         {{0, "LV1"}, {1, "LV2"}, {2, "LV3"}, {3, "LV4"}}, kDimmerNames},
        {"         Power On Beep           : ", 17, bits(layout::kPowerOnBeep),
         {{0, "Off "}, {1, "Mode1"}, {2, "Mode2"}, {3, "Mode3"}}, std::nullopt},
        {"         Keypad Beeper           : ", 18, bits(layout::kKeypadBeeper),
         {{0, "Off "}, {1, "On  "}}, std::nullopt},
        {"         WX Mode                 : ", 19, bits(layout::kWxMode),
         {{0, "ch"}, {1, "Freq"}, {2, "TAG"}, {3, "?"}}, std::nullopt},
        {"         BOOK Mode               : ", 20, bits(layout::kBookMode),
         {{0, "ch"}, {1, "Freq"}, {2, "TAG"}, {3, "?"}}, kChannelDisplayNames},
        {"         MR Mode                 : ", 21, bits(layout::kMrMode),
         {{0, "ch"}, {1, "Freq"}, {2, "TAG"}, {3, "?"}}, kChannelDisplayNames},
        // Levels kept as list indexes print one more; a Sidetone byte of 3 or more reads as 0.
        {"         Sidetone Level          : ", 22, byte(layout::kSidetoneLevel),
         {{0, "1"}, {1, "2"}, {2, "3"}, {3, "1"}, {0x7F, "1"}}, std::nullopt},
        {"         Beep Level              : ", 23, byte(layout::kBeepLevel),
         {{0, "1"}, {1, "2"}, {2, "3"}, {255, "256"}}, std::nullopt},
        {"         AF Volume Level         : ", 24, byte(layout::kAfVolumeLevel),
         {{0, "0"}, {31, "31"}, {255, "255"}}, std::nullopt},

        {"         SQL Level               : ", 27, bits(layout::kSqlLevel),
         {{0, "0"}, {8, "8"}, {15, "15"}}, std::nullopt},
        {"         RX Save                 : ", 28, bits(layout::kRxSave),
         {{0, "Off  "}, {1, "ABS  "}, {2, "1 : 1"}, {3, "1 : 2"}, {4, "1 : 3"}, {5, "1 : 4"},
          {6, "1 : 5"}, {7, "?"}}, std::nullopt},
        {"         Scan Stop Resume        : ", 29, bits(layout::kScanStopResume),
         {{0, "Busy "}, {1, "5 Sec"}}, std::nullopt},
        {"         DW/PRI                  : ", 30, bits(layout::kDwPri),
         {{0, "DW "}, {1, "PRI"}}, std::nullopt},
        {"         PRI Time                : ", 31, bits(layout::kPriTime),
         {{0, "500 mS"}, {1, "1 Sec  "}, {2, "1.5 Sec"}, {3, "2 Sec  "}, {4, "2.5 Sec"},
          {5, "3 Sec  "}, {6, "?"}, {7, "?"}}, std::nullopt},
        {"         T.O.T                   : ", 32, bits(layout::kTot),
         {{0, "Off"}, {1, "1 Min"}, {2, "3 Min"}, {3, "5 Min"}}, kTotNames},

        {"         Lock Status             : ", 35, bits(layout::kLockStatus),
         {{0, "Off"}, {1, "On "}}, std::nullopt},
        {"         PTT Key Dial Lock       : ", 36, pttKeyDialLock(),
         {{0, "PTT Lock"}, {1, "Key Lock"}, {2, "Dial Lock"}, {3, "PTT + Key Lock"},
          {4, "PTT + Dial Lock"}, {5, "Key + Dial Lock"}, {6, "PTT + Key + Dial Lock"}},
         kPttKeyDialLockNames},
        {"         Emergency Function      : ", 37, bits(layout::kEmergencyFunction),
         {{0, "Off"}, {1, "On "}}, std::nullopt},
        {"         Weather Alert Function  : ", 38, bits(layout::kWeatherAlertFunction),
         {{0, "Off"}, {1, "Beep"}, {2, "LED Flash"}, {3, "Beep + LED Flash"}}, std::nullopt},
        {"         Internal MIC            : ", 39, bits(layout::kInternalMic),
         {{0, "Off"}, {1, "On "}}, std::nullopt},
        {"         VOX                     : ", 40, bits(layout::kVox),
         {{0, "Off"}, {1, "On "}}, std::nullopt},
        {"         VOX Delay               : ", 41, bits(layout::kVoxDelay),
         {{0, "0.5s"}, {1, "1.0s"}, {2, "1.5s"}, {3, "2.0s"}}, kVoxDelayNames},
        {"         VOX Sensitivity         : ", 42, byte(layout::kVoxSensitivity),
         {{0, "1"}, {3, "4"}, {7, "8"}, {255, "256"}}, std::nullopt},
        {"         DIAL/VOL                : ", 43, bits(layout::kDialVol),
         {{0, "DIAL=CH,KEY=Vol"}, {1, "DIAL=Vol,KEY=CH"}}, kDialVolNames},
    };

    for (const FieldCase& c : cases) {
        for (const auto& [value, text] : c.shown) {
            ImageData data = test::defaultImageData();
            c.set(data, value);
            // at() turns a page shorter than expected into a test failure rather than an
            // out-of-range read.
            const std::string line = parameterPage(data).at(kFirstColumnLine + c.columnLine);
            const std::string left = c.columnLine < kRightColumnLines
                                         ? line.substr(0, line.size() - kRightColumnWidth)
                                         : line;
            // column() only pads, so a text longer than 15, such as "PTT + Key + Dial Lock", is
            // expected whole.
            EXPECT_EQ(left, c.label + column(text, 15)) << c.label << "value " << value;
        }
        // Where the dialog lists the same texts, both take them from one list.
        if (c.dialogList) {
            // The comparison goes by position, so the first entries of shown must be the values 0,
            // 1, 2 and so on in order, one for each entry of the dialog list.
            ASSERT_LE(c.dialogList->size(), c.shown.size()) << c.label;
            for (std::size_t value = 0; value < c.dialogList->size(); ++value)
                EXPECT_STREQ((*c.dialogList)[value], c.shown[value].second) << c.label;
        }
    }
}

// Edits one VFO as the settings dialog would: load from the image and system settings, change the
// channel, store back to both.
void changeVfo(ImageData& data, VfoSettings::Which which,
               const std::function<void(ChannelData&)>& change)
{
    VfoSettings vfo(which);
    vfo.load(data.image, data.system);
    change(vfo.channel);
    vfo.store(data.image, data.system);
}

// The VFO column of page 1, the lines of VFO A or of VFO B.
std::vector<std::string> vfoLines(const ImageData& data, VfoSettings::Which which)
{
    // The VFO column starts on the page line right after the System Parameters header.
    const std::vector<std::string> page = parameterPage(data);
    const int first = kFirstColumnLine + (which == VfoSettings::VfoA ? 1 : 9);
    std::vector<std::string> lines;
    // Seven lines per VFO: the header and six fields.
    for (int i = first; i < first + 7; ++i)
        lines.push_back(page.at(i).substr(page.at(i).size() - kRightColumnWidth));
    return lines;
}

// VFO A is set to split with its own transmit frequency, and VFO B is switched to FM, so both the
// Split line and the Step line's label can be seen to follow the channel.
TEST(ParameterPage, VfoLinesFollowSplitAndMode)
{
    ImageData data = test::defaultImageData();  // Receive Expansion is on, TX Expansion off
    changeVfo(data, VfoSettings::VfoA, [](ChannelData& vfo) {
        vfo.rxHz = 112000000;
        vfo.split = 1;
        vfo.txHz = 118500000;
        // A clockShift of 0 is expected to print "On" here, while the untouched default prints
        // "Off".
        vfo.clockShift = 0;
    });
    changeVfo(data, VfoSettings::VfoB, [](ChannelData& vfo) {
        vfo.mode = ModeFm;
        vfo.rxHz = 150000000;
        vfo.fmStep = 2;
        // Called after fmStep is set, so it acts on the new step.
        applyFmStepUnits(vfo);
    });

    // With split on, the transmit frequency 118500000 Hz prints as 118.500 and the Split line
    // reads "Split".
    EXPECT_EQ(vfoLines(data, VfoSettings::VfoA), (std::vector<std::string>{
        column("       ---VFO A---"),
        column("         Mode                    : AM"),
        column("         Receive Frequency       : 112.000"),
        column("         Transmit Frequency      : 118.500"),
        column("         Split                   : Split"),
        column("         AM Step                 : 25k"),
        column("         Clock Shift             : On"),
    }));
    // Without split, the transmit frequency prints as dashes, and the FM mode turns the step line
    // into "FM Step", with step 2 shown as 12.5k.
    EXPECT_EQ(vfoLines(data, VfoSettings::VfoB), (std::vector<std::string>{
        column("       ---VFO B---"),
        column("         Mode                    : FM"),
        column("         Receive Frequency       : 150.000"),
        column("         Transmit Frequency      : ---.---"),
        column("         Split                   : Simplex"),
        column("         FM Step                 : 12.5k"),
        column("         Clock Shift             : Off"),
    }));
}

// With the 8.33k step, a receive frequency of 118000000 Hz is expected to print as 118.005 rather
// than 118.000.
TEST(ParameterPage, An833kVfoShowsItsChannelName)
{
    ImageData data = test::defaultImageData();
    changeVfo(data, VfoSettings::VfoA, [](ChannelData& vfo) {
        vfo.amStep = AmStep833;
        // The step units are applied before rxHz is set, and rxHz is then written as a plain Hz
        // value.
        applyAmStepUnits(vfo);
        vfo.rxHz = 118000000;
    });
    const std::vector<std::string> lines = vfoLines(data, VfoSettings::VfoA);
    EXPECT_EQ(lines.at(2), column("         Receive Frequency       : 118.005"));
    EXPECT_EQ(lines.at(5), column("         AM Step                 : 8.33k"));
}

} // namespace
} // namespace kt57
