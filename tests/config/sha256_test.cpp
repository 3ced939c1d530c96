// SHA-256 against the test vectors of FIPS 180-4, and at the lengths where the padding takes
// one block or two.

#include "config/Sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kt57 {
namespace {

// Each byte becomes two lowercase hex digits; the buffer holds 3 characters to leave room for
// snprintf's terminating null.
std::string hex(const Sha256Digest& digest)
{
    std::string text;
    char byte[3];
    for (const std::uint8_t b : digest) {
        std::snprintf(byte, sizeof byte, "%02x", b);
        text += byte;
    }
    return text;
}

TEST(Sha256Test, MatchesTheStandardsVectors)
{
    // With the 0x80 byte and the 8-byte length, 55 bytes fill one 64-byte block exactly
    // (55+1+8=64). At 56 bytes the padding spills into a second block, and 64 bytes need a whole
    // extra block. The million-byte case runs many blocks.
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 56 bytes: a second padding block
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(sha256(c.message)), c.digest) << c.message.size() << " bytes";
}

} // namespace
} // namespace kt57
