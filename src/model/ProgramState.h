#pragma once
// The program-wide values, one instance each. Core functions take what they work on as
// parameters; these are the single instances the running program hands them.

#include "MemoryImage.h"

#include <array>
#include <string>

namespace kt57 {

inline constexpr const char* kNoFile = "<none>";

// Document state
extern std::string g_szCurrentFile;       // full path, or "<none>" when the image has no file
extern FileTrailer g_abFileTrailer;       // the 8 bytes kept after the image in a .K57 file
extern int g_bDataChanged;                // set by every edit, cleared by a save

// Settings and run mode
extern int g_nPortType;                   // 0 plain COM port kept open, 1 interface box
extern int g_nComPort;                    // 1..16
inline constexpr int kItemCount = 8;      // the switchable grid columns, ITEM0..ITEM7
extern std::array<int, kItemCount> g_abItemVisible;
extern int g_bMaintenanceMode;            // never stored
extern std::string g_strPrinterName;      // never stored

// Puts every value back to its value at program start (for tests).
void resetProgramState();

} // namespace kt57
