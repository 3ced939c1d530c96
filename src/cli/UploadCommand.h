#pragma once
// `kt57 upload (--device PATH | --port N) [--maintenance] OUT`: reads the radio into a .K57 file.

#include "CliCommand.h"

namespace kt57::cli {

Command uploadCommand();

} // namespace kt57::cli
