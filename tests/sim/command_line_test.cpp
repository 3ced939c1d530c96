// kt57sim's options.

#include "sim/CommandLine.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// Calls parseCommandLine with a local message string. The message is copied out only when the
// caller passes a pointer, so tests that don't check it can omit the argument.
std::optional<CommandLine> parse(std::vector<std::string> args, std::string* error = nullptr)
{
    std::string message;
    auto line = parseCommandLine(args, message);
    if (error)
        *error = message;
    return line;
}

// Parses an empty argument list and checks every default: no paths, echo on, baud 0, a single-run
// flag off, wake mode Answer after 1, and no fault set.
TEST(CommandLineTest, NoOptionsGiveASoundRadioOnTheBuiltInImage)
{
    const auto line = parse({});
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->imagePath.empty());
    EXPECT_TRUE(line->linkPath.empty());
    EXPECT_FALSE(line->help);
    EXPECT_EQ(line->options.memory, defaultImage());
    EXPECT_TRUE(line->options.echo);
    EXPECT_EQ(line->options.baud, 0);
    EXPECT_FALSE(line->options.once);
    EXPECT_EQ(line->options.radio.wakeMode, WakeMode::Answer);
    EXPECT_EQ(line->options.radio.answerAfter, 1);
    const BlockFaults& faults = line->options.radio.faults;
    EXPECT_FALSE(faults.badChecksum || faults.nak || faults.silent || faults.shortLength || faults.stall);
}

TEST(CommandLineTest, EveryOptionReachesItsSetting)
{
    // Mixes the "--option value" and "--option=value" forms, as in --save=out.k57 and --silent=7.
    // Both must reach their settings.
    const auto line = parse({"--image", "in.k57", "--save=out.k57", "--link", "/tmp/radio", "--once",
                             "--wake", "powercycle", "--powercycle-delay", "250", "--hardware-config", "3",
                             "--no-echo", "--baud", "9600", "--bad-checksum", "0", "--nak", "31", "--silent=7",
                             "--short-length", "8", "--stall", "9", "--refuse-tune", "150", "--no-alignment"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->imagePath, "in.k57");
    EXPECT_EQ(line->options.savePath, "out.k57");
    EXPECT_EQ(line->linkPath, "/tmp/radio");
    EXPECT_TRUE(line->options.once);
    EXPECT_EQ(line->options.radio.wakeMode, WakeMode::PowerCycle);
    EXPECT_EQ(line->options.radio.powerCycleDelay, std::chrono::milliseconds(250));
    EXPECT_EQ(line->options.radio.hardwareConfig, 3);
    EXPECT_FALSE(line->options.echo);
    EXPECT_EQ(line->options.baud, 9600);
    const BlockFaults& faults = line->options.radio.faults;
    EXPECT_EQ(faults.badChecksum, 0);
    EXPECT_EQ(faults.nak, 31);
    EXPECT_EQ(faults.silent, 7);
    EXPECT_EQ(faults.shortLength, 8);
    EXPECT_EQ(faults.stall, 9);
    EXPECT_EQ(line->options.radio.refusedTune, 149) << "MR channel 150 is absolute index 149";
    EXPECT_FALSE(line->options.radio.alignmentMode);

    // "--wake immediate" maps to WakeMode::Answer, so the value name and the enum name differ.
    EXPECT_EQ(parse({"--answer-after", "4"})->options.radio.answerAfter, 4);
    EXPECT_EQ(parse({"--wake", "immediate"})->options.radio.wakeMode, WakeMode::Answer);
    EXPECT_EQ(parse({"--wake", "off"})->options.radio.wakeMode, WakeMode::Off);
    EXPECT_TRUE(parse({"-h"})->help);
    EXPECT_TRUE(parse({"--help"})->help);
}

// Each bad input must fail and name its problem with exactly the listed text. The cases show the
// bounds: 31 passes for --nak and 32 fails; 3 passes for --hardware-config and 4 fails;
// --refuse-tune accepts only 1 to 150. An empty value given with '=' is rejected. --answer-after
// is allowed only with --wake immediate.
TEST(CommandLineTest, MistakesAreNamed)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option: --frobnicate"},
        {{"radio.k57"}, "unexpected argument: radio.k57"},
        {{"--nak"}, "option --nak needs a value K"},
        {{"--once=yes"}, "option --once takes no value"},
        {{"--nak", "32"}, "bad value for --nak: 32"},
        {{"--stall", "-1"}, "bad value for --stall: -1"},
        {{"--baud", "96OO"}, "bad value for --baud: 96OO"},
        {{"--baud", "0"}, "bad value for --baud: 0"},
        {{"--hardware-config", "4"}, "bad value for --hardware-config: 4"},
        {{"--answer-after", "0"}, "bad value for --answer-after: 0"},
        {{"--refuse-tune", "0"}, "bad value for --refuse-tune: 0"},
        {{"--refuse-tune", "151"}, "bad value for --refuse-tune: 151"},
        {{"--wake", "sometimes"}, "bad value for --wake: sometimes"},
        {{"--image="}, "bad value for --image: "},
        {{"--wake", "powercycle", "--answer-after", "2"}, "--answer-after goes only with --wake immediate"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

// Checks that the usage text contains each option together with its value placeholder. The options
// are matched as plain substrings.
TEST(CommandLineTest, UsageNamesEveryOption)
{
    const std::string usage = usageText();
    for (const char* option : {"--image FILE", "--save FILE", "--link PATH", "--once", "--wake MODE",
                               "--answer-after N", "--powercycle-delay MS", "--hardware-config V", "--no-echo",
                               "--baud N", "--bad-checksum K", "--nak K", "--silent K", "--short-length K",
                               "--stall K", "--refuse-tune N", "--no-alignment", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
} // namespace kt57
