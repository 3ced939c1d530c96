#pragma once
// `kt57 diff A B`: what differs between two .K57 files, by name.

#include "CliCommand.h"

namespace kt57::cli {

Command diffCommand();

} // namespace kt57::cli
