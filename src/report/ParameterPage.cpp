/*
 * Produces the report's parameter page as lines of fixed-width text. identityLines gives the four
 * lines on top; leftColumn runs the system section, a Common Parameters title and the display &
 * sound, TX/RX and key set sections in turn; rightColumn holds the two VFO sections.
 * parameterPageLines appends right-column line i to left-column line i and puts the identity lines
 * above. Left-column lines are padded to 50 characters, so the VFO text starts at character 50.
 */
#include "ParameterPage.h"

#include "model/TextFormat.h"
#include "ReportValueTexts.h"

#include <algorithm>

namespace kt57 {
namespace {

std::string blankLine()
{
    return printfText("%50s", "");
}

// Pads a title to 50 characters so appended text starts at character 50. %-50s does not truncate,
// so a longer title would push that text along.
std::string sectionTitle(const char* title)
{
    return printfText("%-50s", title);
}

// The banner, an empty line, the file name and serial number together, and a 50-space blank.
// Padding the file name to 32 keeps the serial number's label fixed for names of up to 32
// characters.
std::vector<std::string> identityLines(const ParameterPageData& data)
{
    return {
        "                  **********  Bramlowe SKY-460 Portable Transceiver  **********",
        "",
        printfText("           File Name:  %-32s", data.fileName.c_str()) +
            printfText("           Serial No:  %-32s", data.serialNumber.c_str()),
        blankLine(),
    };
}

// Twelve lines: the title, ten settings whose names come from valueName with a value list per
// setting, and a closing blank.
void addSystemParameters(std::vector<std::string>& lines, const SystemSettings& system)
{
    lines.push_back(sectionTitle(" *****System Parameters*****"));
    // A value line is 9 blanks, a 24-character label, ": " and the value padded to 15, so 50
    // characters in all. A value name over 15 characters widens it.
    lines.push_back(printfText("         VFO A/B                 : %-15s",
                               valueName(report::kVfoAB, system.vfoAB)));
    lines.push_back(printfText("         Current Mode            : %-15s",
                               valueName(report::kCurrentMode, system.currentMode)));
    // One blank wider than its neighbours.
    lines.push_back(printfText("         Emergency Mode           : %-15s",
                               valueName(report::kEmergencyMode, system.emergencyMode)));
    lines.push_back(printfText("         ANL Status              : %-15s",
                               valueName(report::kOffOn, system.anlStatus)));
    lines.push_back(printfText("         Dual Watch              : %-15s",
                               valueName(report::kOffOn, system.dualWatch)));
    lines.push_back(printfText("         Book Only               : %-15s",
                               valueName(report::kOffOn, system.bookOnly)));
    lines.push_back(printfText("         Weather Band            : %-15s",
                               valueName(report::kDisableEnable, system.weatherBand)));
    lines.push_back(printfText("         8.33k TX Expansion      : %-15s",
                               valueName(report::kDisableEnable, system.txExpansion833k)));
    lines.push_back(printfText("         TX Expansion            : %-15s",
                               valueName(report::kDisableEnable, system.txExpansion)));
    lines.push_back(printfText("         RX Expansion            : %-15s",
                               valueName(report::kDisableEnable, system.receiveExpansion)));
    lines.push_back(blankLine());
}

// Thirteen lines: the title, eleven settings and a blank. WX, BOOK and MR Mode share the
// kChannelDisplay list.
void addDisplaySound(std::vector<std::string>& lines, const DisplaySoundSettings& settings)
{
    lines.push_back(sectionTitle("       ---Display & Sound---"));
    lines.push_back(printfText("         Scan Pause Lamp         : %-15s",
                               valueName(report::kOffOn, settings.scanPauseLamp)));
    lines.push_back(printfText("         Lamp Mode               : %-15s",
                               valueName(report::kLampMode, settings.lampMode)));
    lines.push_back(printfText("         DIMMER                  : %-15s",
                               valueName(report::kDimmer, settings.dimmer)));
    lines.push_back(printfText("         Power On Beep           : %-15s",
                               valueName(report::kPowerOnBeep, settings.powerOnBeep)));
    lines.push_back(printfText("         Keypad Beeper           : %-15s",
                               valueName(report::kKeypadBeeper, settings.keypadBeeper)));
    lines.push_back(printfText("         WX Mode                 : %-15s",
                               valueName(report::kChannelDisplay, settings.wxMode)));
    lines.push_back(printfText("         BOOK Mode               : %-15s",
                               valueName(report::kChannelDisplay, settings.bookMode)));
    lines.push_back(printfText("         MR Mode                 : %-15s",
                               valueName(report::kChannelDisplay, settings.mrMode)));
    // The two levels are kept as list indexes of the levels 1 to 3.
    lines.push_back(printfText("         Sidetone Level          : %-15d",
                               settings.sidetoneLevel + 1));
    lines.push_back(printfText("         Beep Level              : %-15d",
                               settings.beepLevel + 1));
    // Printed as stored, without the +1 applied to the sidetone and beep levels.
    lines.push_back(printfText("         AF Volume Level         : %-15d",
                               settings.afVolumeLevel));
    lines.push_back(blankLine());
}

// Eight lines: the title, six settings and a blank. The SQL level is printed as the stored number.
void addTxRx(std::vector<std::string>& lines, const TxRxSettings& settings)
{
    lines.push_back(sectionTitle("       ---TX/RX---"));
    lines.push_back(printfText("         SQL Level               : %-15d",
                               settings.sqlLevel));
    lines.push_back(printfText("         RX Save                 : %-15s",
                               valueName(report::kRxSave, settings.rxSave)));
    lines.push_back(printfText("         Scan Stop Resume        : %-15s",
                               valueName(report::kScanStopResume, settings.scanStopResume)));
    lines.push_back(printfText("         DW/PRI                  : %-15s",
                               valueName(report::kDwPri, settings.dwPri)));
    lines.push_back(printfText("         PRI Time                : %-15s",
                               valueName(report::kPriTime, settings.priTime)));
    lines.push_back(printfText("         T.O.T                   : %-15s",
                               valueName(report::kTot, settings.tot)));
    lines.push_back(blankLine());
}

// Ten lines, the title and nine settings. There is no closing blank because this section ends the
// left column.
void addKeySet(std::vector<std::string>& lines, const KeySetSettings& settings)
{
    lines.push_back(sectionTitle("       ---Key Set/Misc---"));
    lines.push_back(printfText("         Lock Status             : %-15s",
                               valueName(report::kOffOn, settings.lockStatus)));
    lines.push_back(printfText("         PTT Key Dial Lock       : %-15s",
                               valueName(report::kPttKeyDialLock, settings.pttKeyDialLock)));
    lines.push_back(printfText("         Emergency Function      : %-15s",
                               valueName(report::kOffOn, settings.emergencyFunction)));
    lines.push_back(printfText("         Weather Alert Function  : %-15s",
                               valueName(report::kWeatherAlertFunction,
                                         settings.weatherAlertFunction)));
    lines.push_back(printfText("         Internal MIC            : %-15s",
                               valueName(report::kOffOn, settings.internalMic)));
    lines.push_back(printfText("         VOX                     : %-15s",
                               valueName(report::kOffOn, settings.vox)));
    lines.push_back(printfText("         VOX Delay               : %-15s",
                               valueName(report::kVoxDelay, settings.voxDelay)));
    // Kept as the list index of the sensitivities 1 to 8.
    lines.push_back(printfText("         VOX Sensitivity         : %-15d",
                               settings.voxSensitivity + 1));
    lines.push_back(printfText("         DIAL/VOL                : %-15s",
                               valueName(report::kDialVol, settings.dialVol)));
}

// 12 system lines, the Common Parameters title, then 13, 8 and 10 section lines: 44 in all, in
// this order.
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

// Seven lines per VFO: the title, mode, receive and transmit frequency, split, one step and clock
// shift.
void addVfo(std::vector<std::string>& lines, const char* title, const ChannelData& vfo)
{
    lines.push_back(sectionTitle(title));
    lines.push_back(printfText("         Mode                    : %-15s",
                               valueName(report::kChannelMode, vfo.mode)));
    // %-7.3f then 8 blanks: a 7-character frequency such as 118.000 fills the same 15 characters
    // as a text value.
    lines.push_back(printfText("         Receive Frequency       : %-7.3f%8s", vfo.rxMHz, ""));
    // Only a split of 1 shows the transmit frequency. Any other value shows the dashes, padded to
    // the same 15 characters.
    if (vfo.split == 1)
        lines.push_back(printfText("         Transmit Frequency      : %-7.3f%8s", vfo.txMHz, ""));
    else
        lines.push_back(printfText("         Transmit Frequency      : %-15s", "---.---"));
    lines.push_back(printfText("         Split                   : %-15s",
                               valueName(report::kSplit, vfo.split)));
    // The step follows the VFO's mode: the AM step for ModeAm, the FM step for every other mode.
    if (vfo.mode == ModeAm)
        lines.push_back(printfText("         AM Step                 : %-15s",
                                   valueName(report::kAmStep, vfo.amStep)));
    else
        lines.push_back(printfText("         FM Step                 : %-15s",
                                   valueName(report::kFmStep, vfo.fmStep)));
    lines.push_back(printfText("         Clock Shift             : %-15s",
                               valueName(report::kClockShift, vfo.clockShift)));
}

// Sixteen lines: the VFO A/B title, VFO A's seven lines, a blank, then VFO B's seven lines.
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

    // With the four identity lines on top, the page has 49 lines.
    std::vector<std::string> lines = identityLines(data);
    lines.insert(lines.end(), columns.begin(), columns.end());
    return lines;
}

} // namespace kt57
