/*
 * Checks a typed password by hashing it with SHA-256 and comparing the result with a digest parsed
 * from hex text. A digest text that does not parse rejects every password.
 */
#include "config/MaintenancePassword.h"

#include "config/Sha256.h"

#include <optional>

namespace kt57 {

namespace {

using Digest = Sha256Digest;
// The digest's size in bytes, taken from the digest type; the hex text must hold two digits per
// byte.
constexpr std::size_t kDigestSize = Digest().size();

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Digest> parseDigest(std::string_view hex)
{
    if (hex.size() != 2 * kDigestSize)
        return std::nullopt;
    Digest digest{};
    for (std::size_t i = 0; i < kDigestSize; ++i) {
        const int high = hexDigit(hex[2 * i]);
        const int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The high digit counts sixteen times, so "3c" gives 3 * 16 + 12 = 60.
        digest[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return digest;
}

// Compares every byte whatever the first difference, so the time taken tells nothing.
bool sameDigest(const Digest& a, const Digest& b)
{
    // The OR of all byte XORs is zero only when every pair of bytes is equal.
    std::uint8_t difference = 0;
    for (std::size_t i = 0; i < kDigestSize; ++i)
        difference |= static_cast<std::uint8_t>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

bool checkMaintenancePassword(std::string_view typed, std::string_view expectedSha256Hex)
{
    const std::optional<Digest> expected = parseDigest(expectedSha256Hex);
    // When the expected digest does not parse, the && returns false without hashing the typed
    // text.
    return expected && sameDigest(sha256(typed), *expected);
}

} // namespace kt57
