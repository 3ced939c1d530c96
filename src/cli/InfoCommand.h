#pragma once
// `kt57 info IN`: what a .K57 file holds about the radio, as readable text.

#include "CliCommand.h"

namespace kt57::cli {

Command infoCommand();

} // namespace kt57::cli
