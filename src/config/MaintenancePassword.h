#pragma once
// The maintenance password is kept only as its SHA-256 digest.

#include <string_view>

namespace kt57 {

// The digest (lower-case hex) of the maintenance password the program ships with.
inline constexpr std::string_view kDefaultMaintenancePasswordSha256 =
    "fa644d6298fae808f5509b5cc64ad2387addeaee842b1af955724bcb48a61258";

// True when the SHA-256 of `typed` equals the digest given as 64 hex digits (either case).
// A digest that is not 64 hex digits never matches.
bool checkMaintenancePassword(std::string_view typed, std::string_view expectedSha256Hex);

} // namespace kt57
