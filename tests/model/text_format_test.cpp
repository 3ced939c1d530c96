/*
 * Checks that printfText pads, aligns and rounds the way printf does, including empty strings, and
 * that it writes a decimal point even while the process runs in a locale whose own snprintf writes
 * a comma.
 */
#include "model/TextFormat.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kt57 {
namespace {

TEST(ReportFormat, FormatsAsPrintfDoes)
{
    EXPECT_EQ(printfText("%-15d|", 4), "4              |");
    EXPECT_EQ(printfText("%-7.3f%8s|", 118.00833, ""), "118.008        |");
    EXPECT_EQ(printfText("%50s", ""), std::string(50, ' '));
    EXPECT_EQ(printfText("%s", ""), "");
}

// The desktop program runs in the user's locale; a German one writes numbers with a comma.
TEST(ReportFormat, AlwaysWritesADecimalPoint)
{
    const test::TempFolder folder;
    const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // localedef builds the German locale inside the temp folder; where it cannot, the test is
    // skipped rather than failed.
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "no German locale can be made here";
    ::setenv("LOCPATH", folder.path().c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        ::unsetenv("LOCPATH");
        GTEST_SKIP() << "the German locale cannot be used here";
    }
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.3f", 118.5);
    const std::string formatted = printfText("%-7.3f", 118.5);
    // The C locale is set back and LOCPATH removed before any check runs, so a failing expectation
    // never leaves the German locale on for later tests.
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");

    // This shows the locale really took effect, since snprintf itself wrote a comma; the point in
    // formatted therefore comes from printfText and not from the C locale.
    EXPECT_EQ(std::string(printed), "118,500");
    EXPECT_EQ(formatted, "118.500");
}

} // namespace
} // namespace kt57
