/*
 * Holds every user-visible text in one constant table sorted by id, and fills the %1/%2 markers of
 * a text. Lookup is a binary search, so the sort order is checked at compile time. loadString
 * chains the lookup and the filling. An unknown id yields an empty text rather than an error.
 * Dialog control ids and command ids share the table with the named ids of Strings.h.
 */
#include "Strings.h"

#include <algorithm>
#include <iterator>

namespace kt57 {

namespace {

// One table row: a numeric id and a view of a string literal. Because of this the whole table can
// be constexpr, and looking up a text neither allocates nor copies.
struct Entry {
    int id;
    std::string_view text;
};

// VFO B's help lines read the same as VFO A's.
constexpr std::string_view kVfoMode = "Select Mode (FM/AM)\n<SELECT>";
// Each of these texts is named once and used by two ids, VFO A's and VFO B's. For example, 5022
// and 5082 both give the Split help line.
constexpr std::string_view kVfoSplit = "Select Split (Simplex/Split)\n<SELECT>";
constexpr std::string_view kVfoAmStep = "Select AM Step (8.33K/25K)\n<SELECT>";
constexpr std::string_view kVfoFmStep = "Select FM Step (5K/10K/12.5K/15K/20K/25K/50K)\n<SELECT>";
constexpr std::string_view kVfoClockShift = "Select Clock Shift (on/off)\n<SELECT>";
constexpr std::string_view kVfoReceiveFrequency = "Edit Receive Frequency\n<ENTER>";
constexpr std::string_view kVfoTransmitFrequency = "Edit Transmit Frequency\n<ENTER>";
// Shared in the same way by the two help-topics command ids, 57664 and 57667.
constexpr std::string_view kHelpTopics = "List Help topics\nHelp Topics";

// Sorted by id.
constexpr Entry kEntries[] = {
    // Radio link and transfers
    {str::ProblemWithComPort, "Problem with COM port"},
    {str::UploadCompleted, "Upload is completed"},
    {str::HardwareMismatch, "Hardware configuration mismatched!"},
    {str::DownloadCompleted, "Download is completed"},
    {str::UploadFunction, "Upload Function"},
    {str::DownloadFunction, "Download Function"},
    {str::SwitchRadioOffOn, "Switch radio OFF, back ON to start this process."},
    {str::OverwriteOriginalData, "Overwrite original data"},
    {str::Blank, " "},

    // The document template: the maintenance-mode frame title comes first
    {str::DocumentTemplate,
     "KT57Win for SKY-410 (M)\n\nKT57 for SKY-490 (M)\n\n\nKT57.Document\nKT57 Document"},

    // Files and the document
    {str::ProblemOpeningFile, "Problem opening file\r\nFile Name = %1"},
    {str::ProblemReadingFile, "Problem reading from file\r\nFile Name = %1"},
    {str::ProblemCreatingFile, "Problem opening file\r\n%1"},
    {str::ProblemWritingFile, "Problem writing to file"},
    {str::FileReadOnly, "The File's attribute is Read_Only.\r\nFile Name = %1"},
    {str::WriteDefaultFile, "Do  you want to write default file?"},
    {str::InvalidFileFormat, "The File cannot be Opened.\r\nThe File's format is invalid or not Supported"},
    {str::SaveChanges, "Save changes to %1?"},

    // Clone protocol
    {str::Timeout4, "Timeout 4"},
    {str::CommunicationError, "Communication Error"},
    {str::BccError, "BCC Error"},
    {str::CheckLead, "Check that lead is connected to COM %1"},

    // Why a serial device could not be opened
    {str::PortNoSuchDevice, "There is no serial device at %1. Check that the cable is plugged in and that the "
                            "COM port setting names the right device."},
    {str::PortPermissionDenied, "No permission to use %1. Its group is %2: join it with "
                                "\"sudo usermod -aG %2 $USER\", then log out and in again."},
    {str::PortBusy, "%1 is busy: another program is using it. Close that program and try again."},
    {str::PortNotATerminal, "%1 is not a serial device."},
    {str::PortOtherError, "%1 could not be opened: %2"},

    // Channel editor
    {str::CopyChannelData, "Do you copy %1 data to %2?\n(Only visible columns)"},

    // Alignment
    {str::ChangeChannelError, "Change Channel Error.\n"},
    {str::AlignmentCaption, "Alignment"},
    {str::NowLoading, "Now Loading... Please wait."},
    {str::NowInitializing, "Now Initializing... Please Wait."},
    {str::AlignValueError, "Error"},

    // Frame, dialogs and print preview
    {str::FrameTitle, "KT57Win for SKY-410"},
    {str::AboutVersionLine, "KT57 Ver%1w"},
    {str::KeyOperationPane, "[ Key Operation ]"},
    {str::PreviewTwoPage, "&Two Page"},
    {str::PreviewOnePage, "&One Page"},
    {str::PreviewPageCount, "2 Page"},

    // The backup of the radio's memory made before every Download
    {str::BackupFailed, "The radio's memory could not be backed up, so nothing was written to the radio.\r\n"
                        "Backup file: %1\r\n%2"},
    {str::BackupSaved, "The radio's memory as it was before this Download is saved in %1"},
    {str::BackupCannotCreate, "No file can be made there."},
    {str::BackupCannotWrite, "The file could not be written in full; the disk may be full."},

    // Printing and exchanging channel lists
    {str::PrintFailed, "The report could not be printed on %1."},
    {str::ImportedChannels, "Imported %1."},
    {str::ImportedWithRefusals, "Imported %1; %2 refused:"},
    {str::ImportFailed, "The channel list %1 cannot be imported:\r\n%2."},

    // Value slider
    {1235, "Edit Align Value(0-255)\n<ENTER>"},

    // System parameters dialog
    {2421, "Select VFO A/B (VFO A/VFO B)\n<SELECT>"},
    {2422, "Select Current Mode (VFO/MR/BookMR/WX)\n<SELECT>"},
    {2423, "Select Emergency Mode (Off/Emergency)\n<SELECT>"},
    {2424, "Select ANL Status (Off/On)\n<SELECT>"},
    {2425, "Select Dual Watch (Off/On)\n<SELECT>"},
    {2426, "Select Tone Control(Off/Mode1/Mode2/Mode3/User)\n<SELECT>"},
    {2427, "Select Weather Band (Disable/Enable)\n<SELECT>"},
    {2428, "Select 8.33K TX Expansion (Disable/Enable)\n<SELECT>"},
    {2429, "Select TX Expansion (Disable/Enable)\n<SELECT>"},
    {2430, "Select Recieve Expansion (Disable/Enable)\n<SELECT>"},
    {2431, "Select Book Only (Off/On)\n<SELECT>"},

    // Alignment dialog
    {2890, "Select Channel Number\n<SELECT>"},

    // Common parameters sheet
    {4700, "Select SCAN Pause LAMP (off/on)\n<SELECT>"},
    {4701, "Select Lamp Mode (off/Continue/Key on)\n<SELECT>"},
    {4702, "Select DIMMER (LV1/LV2/LV3/LV4)\n<SELECT>"},
    {4703, "Power On Beep (off/Mode1/Mode2/Mode3)\n<SELECT>"},
    {4704, "Select Keypad Beeper (off/on/DTMF)\n<SELECT>"},
    {4705, "Select PA Monitor (off/PA/ALL)\n<SELECT>"},
    {4706, "Select Headphone Level (0-8)\n<SELECT>"},
    {4707, "Select User Tone Setting(Low) (off/+/-)\n<SELECT>"},
    {4708, "Select User Tone Setting(Mid) (off/+/-)\n<SELECT>"},
    {4709, "Select User Tone Setting(High) (off/+/-)\n<SELECT>"},
    {4710, "Select Sensor Type (Temperature/Voltage)\n<SELECT>"},
    {4711, "Select WX Mode (ch/Freq)\n<SELECT>"},
    {4712, "Select BOOK Mode (ch/Freq/TAG)\n<SELECT>"},
    {4713, "Select MR Mode (ch/Freq/TAG)\n<SELECT>"},
    {4714, "Select Sidetone Level(1-3)\n<SELECT>"},
    {4715, "Select Beep Level(1-3)\n<SELECT>"},
    {4716, "Select AF Volume Level(1-32)\n<SELECT>"},
    {4721, "Select SQL Level (0-8)\n<SELECT>"},
    {4722, "Select RX Save (off/ABS/1:1/1:2/1:3/1:4/1:5)\n<SELECT>"},
    {4723, "Select Scan Stop Resume (BUSY/5sec)\n<SELECT>"},
    {4724, "Select DW/PRI (DW/PRI)\n<SELECT>"},
    {4725, "Select PRI Time (500ms/1s/1.5s/2s/2.5s/3s)\n<SELECT>"},
    {4726, "Select T.O.T (off/1min/3min/5min)\n<SELECT>"},
    {4741, "Select Lock Status(Off/On) \n<SELECT>"},
    {4742, "Select PTT Key Dial Lock (PTT/Key/Dial/PTT+Key/PTT+Dial/Key+Dial/PTT+Key+Dial) \n<SELECT>"},
    {4743, "Select [USER1] Key (None/ANL/PA/TONE/ALRT)\n<SELECT>"},
    {4744, "Select [USER2] Key (None/ANL/PA/TONE/ALRT)\n<SELECT>"},
    {4745, "Emergency Function (off/on)\n<SELECT>"},
    {4746, "Weather Alert Function (off/Beep/LED Flash/Beep+LED Flash)\n<SELECT>"},
    {4747, "Select Temperature Unit (F/C)\n<SELECT>"},
    {4748, "Select Internal MIC (off/on)\n<SELECT>"},
    {4749, "Select VOX (off/on)\n<SELECT>"},
    {4750, "Select VOX Deley (0.5s/1.0s/1.5s/2.0s)\n<SELECT>"},
    {4751, "Select VOX Sensitivity (1-8)\n<SELECT>"},
    {4752, "Select DIAL/VOL(DIAL=CH,KEY=Vol/DIAL=Vol,KEY=CH)\n<SELECT>"},
    {4841, "Edit Temperature Offset (-12.8 - 12.7 step 0.1)\n<ENTER>"},

    // VFO pages
    {5021, kVfoMode},
    {5022, kVfoSplit},
    {5023, kVfoAmStep},
    {5024, kVfoFmStep},
    {5025, kVfoClockShift},
    {5041, kVfoReceiveFrequency},
    {5042, kVfoTransmitFrequency},
    {5071, kVfoReceiveFrequency},
    {5072, kVfoTransmitFrequency},
    {5081, kVfoMode},
    {5082, kVfoSplit},
    {5083, kVfoAmStep},
    {5084, kVfoFmStep},
    {5085, kVfoClockShift},

    // Commands: status-bar prompt, then tooltip
    {32772, "System Parameters\nSystem Data"},
    {32773, "Common Parameters\nCommon"},
    {32774, "VFO A/B Parameters\nVFO A/B "},
    {32825, "Read data from radio\nUpload"},
    {32826, "Program radio with data\nDownload"},
    {32832, "Upload\nUpload"},
    {32833, "Download\nDownload"},
    {32840, "Overview features and options on KT57\nGet Started"},
    {32841, "Most common problems in programming SKY-410 radio\nCommon Problems"},
    {32842, "Information on KT57\nAbout KT57..."},
    {32850, "Configure KT57"},
    {32851, "Align \nAlign"},
    {32852, "Open a backup of the radio's memory made before a Download\nOpen Backup"},
    {32860, "Put the channels of a CSV channel list into the image\nImport CSV"},
    {32861, "Save the channels as a CSV channel list\nExport CSV"},

    // The status bar's idle text
    {str::IdleMessage, "F1 for Help   F2 for Mode Change  F10 for Menus"},

    // Framework commands: status-bar prompt, then tooltip
    {57600, "Create a new document\nNew"},
    {57601, "Open an existing document\nOpen"},
    {57603, "Save the active document\nSave"},
    {57604, "Save the active document with a new name\nSave As"},
    {57606, "Change the printer and printing options\nPrint Setup"},
    {57607, "Print the active document\nPrint"},
    {57609, "Display full pages\nPrint Preview"},
    {57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {57637, "Insert Clipboard contents\nPaste"},
    {57643, "Undo the last action\nUndo"},
    {57644, "Redo the previously undone action\nRedo"},
    {57664, kHelpTopics},
    {57665, "Quit the application; prompts to save documents\nExit"},
    {57667, kHelpTopics},
    {57670, "Display help for current task or command\nHelp"},

    // Status-bar indicator panes
    {str::IndicatorCaps, "CAP"},
    {str::IndicatorNum, "NUM"},
    {str::IndicatorScroll, "SCRL"},
    {str::ClockPane, "00:00"},

    // Framework commands (continued)
    {59392, "Show or hide the toolbar\nToggle ToolBar"},
    {59393, "Show or hide the status bar\nToggle StatusBar"},
};

// Checks at compile time that each id is strictly greater than the one before. A misplaced or
// repeated entry stops the build, because the lower_bound in stringText needs ascending ids, and a
// duplicate would leave one of its texts unreachable.
static_assert(std::ranges::adjacent_find(kEntries, [](const Entry& a, const Entry& b) { return a.id >= b.id; }) ==
                  std::end(kEntries),
              "string table entries must be sorted by id, each id once");

} // namespace

// The returned view refers to a literal with static storage, so it stays valid for the whole run
// and callers may keep it.
std::string_view stringText(int id)
{
    // Finds the first entry whose id is not less than the one sought, using Entry::id as the
    // projection. For id 4717, which is not in the table, it stops at 4721.
    const auto* entry = std::ranges::lower_bound(kEntries, id, {}, &Entry::id);
    // Landing past the end (any id above 59393) or on a larger id means the id is absent. Both
    // cases give an empty view, which formatText turns into an empty string.
    if (entry == std::end(kEntries) || entry->id != id)
        return {};
    return entry->text;
}

// Copies the text through character by character, swapping each %1 or %2 for its argument.
// Arguments are inserted as they are, so a %1 inside arg1 is not expanded again. For example,
// "Save changes to %1?" with arg1 "a.k57" gives "Save changes to a.k57?".
std::string formatText(std::string_view text, std::string_view arg1, std::string_view arg2)
{
    std::string result;
    // Reserves room for one use of each argument; a text that uses an argument more than once just
    // makes the string grow.
    result.reserve(text.size() + arg1.size() + arg2.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The i + 1 bound keeps a % at the very end of the text from reading past it; such a % is
        // copied unchanged.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            // For example, "Check that lead is connected to COM %1" with arg1 "3" ends in "COM 3",
            // and arg2 goes unused.
            result += text[i + 1] == '1' ? arg1 : arg2;
            // Skips the digit just consumed, so "%1" emits only the argument.
            ++i;
        } else {
            // Any other character is copied as is, including a % followed by anything but 1 or 2,
            // such as "%3".
            result += text[i];
        }
    }
    return result;
}

// An unknown id gives an empty string whatever the arguments, since the empty view has no markers
// to fill.
std::string loadString(int id, std::string_view arg1, std::string_view arg2)
{
    return formatText(stringText(id), arg1, arg2);
}

} // namespace kt57
