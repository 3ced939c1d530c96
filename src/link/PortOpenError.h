#pragma once
// Why a serial device could not be opened, told in terms a Linux user can act on.

#include <string>

namespace kt57 {

// `err` is the errno of the failed open of the device at `path`.
std::string explainOpenError(int err, const std::string& path);

} // namespace kt57
