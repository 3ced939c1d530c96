#pragma once
// `kt57 resave IN OUT`: opens a .K57 file and saves it again as the program does.

#include "CliCommand.h"

namespace kt57::cli {

Command resaveCommand();

} // namespace kt57::cli
