#pragma once
// The kt57 tool's messages: on the terminal's error stream, questions answered Yes.

#include "model/StreamPrompts.h"

namespace kt57::cli {

using CliPrompts = StreamPrompts;

} // namespace kt57::cli
