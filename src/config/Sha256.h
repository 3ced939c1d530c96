#pragma once
// SHA-256 (FIPS 180-4), for the digest of the maintenance password.

#include <array>
#include <cstdint>
#include <string_view>

namespace kt57 {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view data);

} // namespace kt57
