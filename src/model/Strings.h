#pragma once
// Every user-visible text of the program, by numeric id. Texts may hold %1 and %2.

#include <string>
#include <string_view>

namespace kt57 {

namespace str {
enum Id : int {
    // Radio link and transfers
    ProblemWithComPort = 80,
    UploadCompleted = 83,
    HardwareMismatch = 87,
    DownloadCompleted = 89,
    UploadFunction = 90,
    DownloadFunction = 91,
    SwitchRadioOffOn = 94,
    OverwriteOriginalData = 100,
    Blank = 121,

    // Fields separated by \n; the first is the frame title in maintenance mode
    DocumentTemplate = 128,

    // Files and the document
    ProblemOpeningFile = 201,   // "Problem opening file\r\nFile Name = %1"
    ProblemReadingFile = 202,   // "Problem reading from file\r\nFile Name = %1"
    ProblemCreatingFile = 203,  // "Problem opening file\r\n%1"
    ProblemWritingFile = 204,
    FileReadOnly = 205,
    WriteDefaultFile = 206,
    InvalidFileFormat = 207,
    SaveChanges = 208,

    // Clone protocol
    Timeout4 = 210,
    CommunicationError = 211,
    BccError = 212,
    CheckLead = 213,

    // Why a serial device could not be opened, in Linux terms
    PortNoSuchDevice = 230,
    PortPermissionDenied = 231,
    PortBusy = 232,
    PortNotATerminal = 233,
    PortOtherError = 234,

    // Channel editor
    CopyChannelData = 240,      // "Do you copy %1 data to %2?\n(Only visible columns)"

    // Alignment
    ChangeChannelError = 241,
    AlignmentCaption = 242,     // the title of the alignment's message boxes
    NowLoading = 243,
    NowInitializing = 244,
    AlignValueError = 245,      // shown in place of every value while the radio is unavailable

    // Frame, dialogs and print preview
    FrameTitle = 250,           // the frame title outside maintenance mode
    AboutVersionLine = 251,     // %1 = the version text
    KeyOperationPane = 252,     // the key pane of the settings dialogs' status bars
    PreviewTwoPage = 253,
    PreviewOnePage = 254,
    PreviewPageCount = 255,     // the page-count button's first caption

    // The backup of the radio's memory made before every Download
    BackupFailed = 260,         // %1 the backup file, %2 why it could not be written
    BackupSaved = 261,          // %1 the backup file
    BackupCannotCreate = 262,
    BackupCannotWrite = 263,

    // Printing and exchanging channel lists
    PrintFailed = 270,          // %1 the printer or the file printed to
    ImportedChannels = 271,     // %1 "12 channels"
    ImportedWithRefusals = 272, // %1 "12 channels", %2 "3 rows"; the refused rows follow
    ImportFailed = 273,         // %1 the channel list, %2 why

    // Status bar: the message pane's idle text and the indicator panes
    IdleMessage = 57345,
    IndicatorCaps = 59137,
    IndicatorNum = 59138,
    IndicatorScroll = 59139,
    ClockPane = 59142,

    // Command ids and dialog control ids are string ids as well: a command's text is its
    // status-bar prompt, a line break, then its tooltip; a control's text is its help line,
    // a line break, then its key hint.
};
} // namespace str

// The text of `id`, or an empty view when the table has no such id.
std::string_view stringText(int id);

// Replaces %1 and %2 in `text` with the arguments.
std::string formatText(std::string_view text, std::string_view arg1 = {}, std::string_view arg2 = {});

// stringText(id) with %1 and %2 filled in.
std::string loadString(int id, std::string_view arg1 = {}, std::string_view arg2 = {});

} // namespace kt57
