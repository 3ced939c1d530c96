#pragma once
// `kt57 export-csv IN [OUT]`: the channels of a .K57 file as a CSV channel list.

#include "CliCommand.h"

namespace kt57::cli {

Command exportCsvCommand();

} // namespace kt57::cli
