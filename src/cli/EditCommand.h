#pragma once
// `kt57 edit IN OUT ASSIGNMENT...`: changes channels as pasting into the grid does, and saves.

#include "CliCommand.h"

namespace kt57::cli {

Command editCommand();

} // namespace kt57::cli
