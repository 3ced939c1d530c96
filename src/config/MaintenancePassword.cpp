#include "config/MaintenancePassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <optional>

namespace kt57 {

namespace {

constexpr std::size_t kDigestSize = 32;
using Digest = std::array<unsigned char, kDigestSize>;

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
        digest[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return digest;
}

std::optional<Digest> sha256(std::string_view text)
{
    Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != kDigestSize)
        return std::nullopt;
    return digest;
}

} // namespace

bool checkMaintenancePassword(std::string_view typed, std::string_view expectedSha256Hex)
{
    const std::optional<Digest> expected = parseDigest(expectedSha256Hex);
    const std::optional<Digest> actual = sha256(typed);
    return expected && actual && CRYPTO_memcmp(actual->data(), expected->data(), kDigestSize) == 0;
}

} // namespace kt57
