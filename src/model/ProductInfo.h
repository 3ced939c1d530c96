#pragma once
// What the program is made for.

namespace kt57 {

// The product type shown in the main view's header and by the command-line tool.
inline constexpr const char* kProductType = "SKY-410";

} // namespace kt57
