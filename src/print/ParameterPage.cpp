/*
 * Builds the report's parameter page as fixed-width text lines. identityLines gives the four lines
 * on top; leftColumn chains the system section, a Common Parameters title and the display & sound,
 * TX/RX and key set sections; rightColumn gives the two VFO sections. parameterPageLines appends
 * each right-column line to the left-column line of the same index, so the VFO data sits beside
 * the settings. Every left-column line is padded to 50 characters so the appended text starts at
 * character 50.
 */
#include "ParameterPage.h"

#include "ReportFormat.h"
#include "ReportValueTexts.h"

#include <algorithm>

namespace kt57 {
namespace {

std::string blankLine()
{
    return formatText("%50s", "");
}

// Pads the title to 50 characters so appended text starts at character 50; %-50s never cuts, so a
// longer title would push that text right.
std::string sectionTitle(const char* title)
{
    return formatText("%-50s", title);
}

// The banner, an empty line, the file name and serial number on one line, and a 50-space blank.
// The file name is padded to 32, which keeps the serial number's label in place for names up to 32
// characters; a longer name pushes it right.
std::vector<std::string> identityLines(const ParameterPageData& data)
{
    return {
        "                  **********  Bramlowe SKY-460 Portable Transceiver  **********",
        "",
        formatText("           File Name:  %-32s", data.fileName.c_str()) +
            formatText("           Serial No:  %-32s", data.serialNumber.c_str()),
        blankLine(),
    };
}

// Twelve lines: the title, ten settings each named through valueName with its own value list, and
// a closing blank.
void addSystemParameters(std::vector<std::string>& lines, const SystemSettings& system)
{
    lines.push_back(sectionTitle(" *****System Parameters*****"));
    // A value line is 9 blanks, a 24-character label, ": " and the value padded to 15, which makes
    // 50 characters. A value name longer than 15 widens the line.
    lines.push_back(formatText("         VFO A/B                 : %-15s",
                               valueName(report::kVfoAB, system.vfoAB)));
    lines.push_back(formatText("         Current Mode            : %-15s",
                               valueName(report::kCurrentMode, system.currentMode)));
    // One blank wider than its neighbours.
    lines.push_back(formatText("         Emergency Mode           : %-15s",
                               valueName(report::kEmergencyMode, system.emergencyMode)));
    lines.push_back(formatText("         ANL Status              : %-15s",
                               valueName(report::kOffOn, system.anlStatus)));
    lines.push_back(formatText("         Dual Watch              : %-15s",
                               valueName(report::kOffOn, system.dualWatch)));
    lines.push_back(formatText("         Book Only               : %-15s",
                               valueName(report::kOffOn, system.bookOnly)));
    lines.push_back(formatText("         Weather Band            : %-15s",
                               valueName(report::kDisableEnable, system.weatherBand)));
    lines.push_back(formatText("         8.33k TX Expansion      : %-15s",
                               valueName(report::kDisableEnable, system.txExpansion833k)));
    lines.push_back(formatText("         TX Expansion            : %-15s",
                               valueName(report::kDisableEnable, system.txExpansion)));
    lines.push_back(formatText("         RX Expansion            : %-15s",
                               valueName(report::kDisableEnable, system.receiveExpansion)));
    lines.push_back(blankLine());
}

// Thirteen lines: the title, eleven settings and a blank. WX, BOOK and MR Mode all take their
// names from kChannelDisplay.
void addDisplaySound(std::vector<std::string>& lines, const DisplaySoundSettings& settings)
{
    lines.push_back(sectionTitle("       ---Display & Sound---"));
    lines.push_back(formatText("         Scan Pause Lamp         : %-15s",
                               valueName(report::kOffOn, settings.scanPauseLamp)));
    lines.push_back(formatText("         Lamp Mode               : %-15s",
                               valueName(report::kLampMode, settings.lampMode)));
    lines.push_back(formatText("         DIMMER                  : %-15s",
                               valueName(report::kDimmer, settings.dimmer)));
    lines.push_back(formatText("         Power On Beep           : %-15s",
                               valueName(report::kPowerOnBeep, settings.powerOnBeep)));
    lines.push_back(formatText("         Keypad Beeper           : %-15s",
                               valueName(report::kKeypadBeeper, settings.keypadBeeper)));
    lines.push_back(formatText("         WX Mode                 : %-15s",
                               valueName(report::kChannelDisplay, settings.wxMode)));
    lines.push_back(formatText("         BOOK Mode               : %-15s",
                               valueName(report::kChannelDisplay, settings.bookMode)));
    lines.push_back(formatText("         MR Mode                 : %-15s",
                               valueName(report::kChannelDisplay, settings.mrMode)));
    // The two levels are kept as list indexes of the levels 1 to 3.
    lines.push_back(formatText("         Sidetone Level          : %-15d",
                               settings.sidetoneLevel + 1));
    lines.push_back(formatText("         Beep Level              : %-15d",
                               settings.beepLevel + 1));
    // The AF volume level prints as stored, with no +1 added, unlike the two levels above it.
    lines.push_back(formatText("         AF Volume Level         : %-15d",
                               settings.afVolumeLevel));
    lines.push_back(blankLine());
}

// Eight lines: the title, six settings and a blank. The SQL level prints as the stored number.
void addTxRx(std::vector<std::string>& lines, const TxRxSettings& settings)
{
    lines.push_back(sectionTitle("       ---TX/RX---"));
    lines.push_back(formatText("         SQL Level               : %-15d",
                               settings.sqlLevel));
    lines.push_back(formatText("         RX Save                 : %-15s",
                               valueName(report::kRxSave, settings.rxSave)));
    lines.push_back(formatText("         Scan Stop Resume        : %-15s",
                               valueName(report::kScanStopResume, settings.scanStopResume)));
    lines.push_back(formatText("         DW/PRI                  : %-15s",
                               valueName(report::kDwPri, settings.dwPri)));
    lines.push_back(formatText("         PRI Time                : %-15s",
                               valueName(report::kPriTime, settings.priTime)));
    lines.push_back(formatText("         T.O.T                   : %-15s",
                               valueName(report::kTot, settings.tot)));
    lines.push_back(blankLine());
}

// Ten lines, the title and nine settings, with no closing blank, because this is the left column's
// last section.
void addKeySet(std::vector<std::string>& lines, const KeySetSettings& settings)
{
    lines.push_back(sectionTitle("       ---Key Set/Misc---"));
    lines.push_back(formatText("         Lock Status             : %-15s",
                               valueName(report::kOffOn, settings.lockStatus)));
    lines.push_back(formatText("         PTT Key Dial Lock       : %-15s",
                               valueName(report::kPttKeyDialLock, settings.pttKeyDialLock)));
    lines.push_back(formatText("         Emergency Function      : %-15s",
                               valueName(report::kOffOn, settings.emergencyFunction)));
    lines.push_back(formatText("         Weather Alert Function  : %-15s",
                               valueName(report::kWeatherAlertFunction,
                                         settings.weatherAlertFunction)));
    lines.push_back(formatText("         Internal MIC            : %-15s",
                               valueName(report::kOffOn, settings.internalMic)));
    lines.push_back(formatText("         VOX                     : %-15s",
                               valueName(report::kOffOn, settings.vox)));
    lines.push_back(formatText("         VOX Delay               : %-15s",
                               valueName(report::kVoxDelay, settings.voxDelay)));
    // Kept as the list index of the sensitivities 1 to 8.
    lines.push_back(formatText("         VOX Sensitivity         : %-15d",
                               settings.voxSensitivity + 1));
    lines.push_back(formatText("         DIAL/VOL                : %-15s",
                               valueName(report::kDialVol, settings.dialVol)));
}

// 12 system lines, the Common Parameters title, then 13, 8 and 10 lines from the three sections:
// 44 lines in all, in this order.
std::vector<std::string> leftColumn(const ParameterPageData& data)
{
    std::vector<std::string> lines;
    addSystemParameters(lines, data.system);
    lines.push_back(sectionTitle(" *****Common Parameters*****"));
    addDisplaySound(lines, data.displaySound);
    addTxRx(lines, data.txRx);
    addKeySet(lines, data.keySet);
    return lines;
}

// Seven lines for one VFO: the title, mode, both frequencies, split, one step and clock shift.
void addVfo(std::vector<std::string>& lines, const char* title, const ChannelData& vfo)
{
    lines.push_back(sectionTitle(title));
    lines.push_back(formatText("         Mode                    : %-15s",
                               valueName(report::kChannelMode, vfo.mode)));
    // formatText always prints a decimal point. A 7-character frequency such as 118.000 plus 8
    // blanks fills the same 15 characters as a text value.
    lines.push_back(formatText("         Receive Frequency       : %-7.3f%8s", vfo.rxMHz, ""));
    // The transmit frequency is printed only when split is 1. Any other split value prints the
    // dashes, which are padded to the same 15 characters.
    if (vfo.split == 1)
        lines.push_back(formatText("         Transmit Frequency      : %-7.3f%8s", vfo.txMHz, ""));
    else
        lines.push_back(formatText("         Transmit Frequency      : %-15s", "---.---"));
    lines.push_back(formatText("         Split                   : %-15s",
                               valueName(report::kSplit, vfo.split)));
    // Only the step of the VFO's own mode is shown: the AM step for ModeAm and the FM step for
    // every other mode.
    if (vfo.mode == ModeAm)
        lines.push_back(formatText("         AM Step                 : %-15s",
                                   valueName(report::kAmStep, vfo.amStep)));
    else
        lines.push_back(formatText("         FM Step                 : %-15s",
                                   valueName(report::kFmStep, vfo.fmStep)));
    lines.push_back(formatText("         Clock Shift             : %-15s",
                               valueName(report::kClockShift, vfo.clockShift)));
}

// Sixteen lines: the VFO A/B title, VFO A's seven lines, a blank and VFO B's seven lines.
std::vector<std::string> rightColumn(const ParameterPageData& data)
{
    std::vector<std::string> lines{sectionTitle(" *****VFO A/B*****")};
    addVfo(lines, "       ---VFO A---", data.vfoA);
    lines.push_back(blankLine());
    addVfo(lines, "       ---VFO B---", data.vfoB);
    return lines;
}

} // namespace

std::vector<std::string> parameterPageLines(const ParameterPageData& data)
{
    std::vector<std::string> columns = leftColumn(data);
    const std::vector<std::string> right = rightColumn(data);
    // One line more than the longer column: the page ends with an empty line.
    columns.resize(std::max(columns.size(), right.size()) + 1);
    for (std::size_t i = 0; i < right.size(); ++i)
        columns[i] += right[i];

    // The identity lines go on top, so the page has 4 + 45 = 49 lines.
    std::vector<std::string> lines = identityLines(data);
    lines.insert(lines.end(), columns.begin(), columns.end());
    return lines;
}

} // namespace kt57
