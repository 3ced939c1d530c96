#pragma once
// `kt57 report IN`: the printed report of a .K57 file as text, page by page.

#include "CliCommand.h"

namespace kt57::cli {

Command reportCommand();

} // namespace kt57::cli
