#pragma once
// The ids of the main window's commands; a command's help topic is 0x10000 plus its id.

namespace kt57 {

// Command ids of the main window.
namespace cmd {
enum Id : int {
    FileNew = 57600,
    FileOpen = 57601,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrintSetup = 57606,
    FilePrint = 57607,
    FilePrintPreview = 57609,
    FileConfigure = 32850,
    FileImportCsv = 32860,   // channel lists in CHIRP's CSV format
    FileExportCsv = 32861,
    FileOpenBackup = 32852,  // the backups made before every Download
    AppExit = 57665,
    EditCopy = 57634,
    EditPaste = 57637,
    EditUndo = 57643,
    EditRedo = 57644,
    ViewToolbar = 59392,
    ViewStatusBar = 59393,
    ItemVisible = 32829,
    ItemFirst = 32800,   // View > Item: 32800..32807, the columns of g_abItemVisible
    System = 32772,
    Common = 32773,
    VfoAB = 32774,
    DtmfMemory = 32775,
    Align = 32851,
    Upload = 32825,
    Download = 32826,
    ToolbarUpload = 32832,
    ToolbarDownload = 32833,
    HelpTopics = 57667,
    ToolbarHelp = 57664,
    ContextHelp = 57670,
    GetStarted = 32840,
    CommonProblems = 32841,
    AppAbout = 32842,
    ShiftF1 = 32830,
};
} // namespace cmd

} // namespace kt57
