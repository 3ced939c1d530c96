// What kt57 upload and kt57 download take on their command line, and how they show progress.

#include "cli/CliCommand.h"
#include "cli/CliCommands.h"
#include "cli/TerminalProgress.h"
#include "cli/TransferOptions.h"
#include "model/Strings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kt57::cli {
namespace {

TEST(TransferOptions, TakesThePortTheModeAndTheFileInAnyOrder)
{
    std::string error;
    // "--port=12" is the joined form; with no --device given, devicePath stays empty, and
    // --maintenance is a flag that takes no value.
    const auto byNumber = parseTransferOptions({"--maintenance", "--port=12", "radio.k57"}, error);
    ASSERT_TRUE(byNumber) << error;
    EXPECT_EQ(byNumber->comPort, 12);
    EXPECT_EQ(byNumber->devicePath, "");
    EXPECT_TRUE(byNumber->maintenance);
    EXPECT_EQ(byNumber->file, "radio.k57");

    // The split form takes the next argument as the device path, so the file may come first; the
    // unset port reads 0 and waitSeconds defaults to 0.
    const auto byPath = parseTransferOptions({"radio.k57", "--device", "/dev/ttyUSB3"}, error);
    ASSERT_TRUE(byPath) << error;
    EXPECT_EQ(byPath->comPort, 0);
    EXPECT_EQ(byPath->devicePath, "/dev/ttyUSB3");
    EXPECT_FALSE(byPath->maintenance);
    EXPECT_EQ(byPath->waitSeconds, 0);
    EXPECT_EQ(byPath->file, "radio.k57");

    // --wait in split or joined form, before or after the file, must give the same 30 seconds.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--wait", "30", "--port=1", "radio.k57"}, {"radio.k57", "--port=1", "--wait=30"}}) {
        const auto waiting = parseTransferOptions(arguments, error);
        ASSERT_TRUE(waiting) << error;
        EXPECT_EQ(waiting->waitSeconds, 30);
        EXPECT_EQ(waiting->comPort, 1);
    }
}

TEST(TransferOptions, MistakesAreUsageErrorsThatTouchNothing)
{
    // The cases cover no port at all, COM numbers outside 1..16 including the non-numeric "2x",
    // both --device and --port, an empty or missing value, no file or a second file, an unknown
    // option, a value on a flag, and --wait below 1 or not a whole number.
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"upload", "out.k57"}, "say where the cable is: --device PATH or --port N"},
        {{"upload", "--port", "17", "out.k57"}, "bad COM port number for --port: 17 (1..16)"},
        {{"upload", "--port=0", "out.k57"}, "bad COM port number for --port: 0 (1..16)"},
        {{"download", "--port", "2x", "in.k57"}, "bad COM port number for --port: 2x (1..16)"},
        {{"download", "--device=/dev/ttyS0", "--port=2", "in.k57"}, "give the cable's port once: --device PATH or --port N"},
        {{"upload", "--device=", "out.k57"}, "option --device needs a device path"},
        {{"upload", "out.k57", "--device"}, "option --device needs a value"},
        {{"upload", "--device", "/dev/ttyS0", "--maintenance"}, "no file given"},
        {{"upload", "--device=/dev/ttyS0", "a.k57", "b.k57"}, "unexpected argument: b.k57"},
        {{"download", "--fast", "--device=/dev/ttyS0", "in.k57"}, "unknown option: --fast"},
        {{"download", "--maintenance=yes", "--port=1", "in.k57"}, "option --maintenance takes no value"},
        {{"upload", "--port=1", "out.k57", "--wait"}, "option --wait needs a value"},
        {{"upload", "--port=1", "--wait=0", "out.k57"}, "bad number of seconds for --wait: 0 (1 or more)"},
        {{"download", "--port=1", "--wait", "5s", "in.k57"}, "bad number of seconds for --wait: 5s (1 or more)"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // Unlike parseTransferOptions above, runCli receives the subcommand as its first argument;
        // each mistake must return kExitUsage and leave out empty.
        EXPECT_EQ(runCli(c.arguments, out, err), kExitUsage) << c.said;
        const std::string& command = c.arguments.front();
        // err must hold exactly one line, the message prefixed with "kt57 <command>: ", followed
        // by a line naming that command's help.
        EXPECT_EQ(err.str(), "kt57 " + command + ": " + c.said + "\nRun \"kt57 help " + command +
                                 "\" for its usage.\n");
        EXPECT_EQ(out.str(), "");
    }
}

TEST(TerminalProgress, DrawsABarOnATerminalAndLinesElsewhereAndKeepsMessagesOnLinesOfTheirOwn)
{
    // On a terminal, each step starts with a carriage return and redraws the bar in place, and a
    // newline is written only before the next message. Elsewhere, every step ends its own line.
    // The bar has 32 cells: step 1 of 64 fills 32*1/64 = 0 of them and step 32 fills 16.
    const struct {
        bool terminal;
        const char* shown;
    } cases[] = {
        {true,
         "Download Function\n"
         "Switch radio OFF, back ON to start this process.\n"
         "\r[--------------------------------] 1/64"
         "\r[################----------------] 32/64\n"
         "BCC Error\n"},
        {false,
         "Download Function\n"
         "Switch radio OFF, back ON to start this process.\n"
         "[--------------------------------] 1/64\n"
         "[################----------------] 32/64\n"
         "BCC Error\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        bool workerDone = false;
        // The callback is passed last, and workerDone must be true by the end of the case.
        TerminalProgress progress(err, c.terminal, [&] { workerDone = true; });
        progress.caption(str::DownloadFunction);
        progress.setRange(64);
        progress.notice(str::SwitchRadioOffOn);
        progress.step(1);
        progress.step(32);
        // An error message ends the bar's line first, so "BCC Error" stands on a line of its own
        // in both modes.
        showString(progress, str::BccError, Icon::Error);
        progress.done();

        EXPECT_EQ(err.str(), c.shown);
        EXPECT_TRUE(workerDone);
        // shown() tells whether a string was displayed: the error was, and the completion text
        // never was.
        EXPECT_TRUE(progress.shown(str::BccError));
        EXPECT_FALSE(progress.shown(str::DownloadCompleted));
    }
}

} // namespace
} // namespace kt57::cli
