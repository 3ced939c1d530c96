#pragma once
// `kt57 download (--device PATH | --port N) [--maintenance] IN`: writes a .K57 file into the radio.

#include "CliCommand.h"

namespace kt57::cli {

Command downloadCommand();

} // namespace kt57::cli
