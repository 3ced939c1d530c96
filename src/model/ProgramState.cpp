/*
 * Defines the single program-wide values and gives each its start value in resetProgramState,
 * which also runs once during static initialisation.
 */
#include "ProgramState.h"

namespace kt57 {

std::string g_szCurrentFile;
FileTrailer g_abFileTrailer{};
int g_bDataChanged = 0;
int g_nPortType = 0;
int g_nComPort = 1;
std::array<int, kItemCount> g_abItemVisible{};
int g_bMaintenanceMode = 0;
std::string g_strPrinterName;

void resetProgramState()
{
    g_szCurrentFile = "KT57vhf1.k57";
    g_abFileTrailer.fill(0);
    g_bDataChanged = 0;
    g_nPortType = 0;
    g_nComPort = 1;
    g_abItemVisible.fill(1);
    g_bMaintenanceMode = 0;
    g_strPrinterName.clear();
}

namespace {
// The comma expression calls the reset while this file's statics are initialised; the bool is only
// a vehicle for that call.
const bool initialised = (resetProgramState(), true);
}

} // namespace kt57
