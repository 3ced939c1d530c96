#pragma once
// `kt57 import-csv IN.csv BASE OUT [--into GROUP[:N]] [--partial]`: a CSV channel list put into
// the channels of a .K57 file.

#include "CliCommand.h"

namespace kt57::cli {

Command importCsvCommand();

} // namespace kt57::cli
