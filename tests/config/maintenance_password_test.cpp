/*
 * Checks checkMaintenancePassword, which compares the SHA-256 of a text with a digest given in
 * hexadecimal. Upper or lower case hex both match, any other text fails, and a digest of the wrong
 * length or with a non-hex character matches nothing.
 */
#include "config/MaintenancePassword.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kt57 {
namespace {

// SHA-256 of the test password "test-pass-42".
constexpr std::string_view kTestDigest = "588920e05c8099b450e4812cc214fdda3ebd8be51f3b8f0a2c71646f06bd45cd";

TEST(MaintenancePassword, AcceptsOnlyTheTextWhoseDigestIsGiven)
{
    EXPECT_TRUE(checkMaintenancePassword("test-pass-42", kTestDigest));
    EXPECT_TRUE(checkMaintenancePassword("test-pass-42", "5884D8499CCFAC2769557C1F037C7C03A67327E825A1320E80946CC7E531B943"));
    EXPECT_TRUE(checkMaintenancePassword("", "e3b021cf675f0899c37facfd21ee4521f41936ef885fcc8988be15649731e707"));

    // The match is exact: a change of case, a trailing space, a missing last character or an empty
    // text are each refused.
    for (std::string_view wrong : {"test-pass-43", "TEST-PASS-42", "test-pass-42 ", "test-pass-4", ""})
        EXPECT_FALSE(checkMaintenancePassword(wrong, kTestDigest)) << wrong;
}

TEST(MaintenancePassword, MalformedDigestNeverMatches)
{
    const std::string digest(kTestDigest);
    // The malformed digests are empty, 63 or 65 characters long, led by a space, ended by a
    // non-hex 'g', or all spaces.
    for (const std::string& malformed : {std::string(), digest.substr(1), digest + "0", " " + digest.substr(1),
                                         digest.substr(0, 63) + "g", std::string(64, ' ')})
        EXPECT_FALSE(checkMaintenancePassword("test-pass-42", malformed)) << malformed;
}

} // namespace
} // namespace kt57
