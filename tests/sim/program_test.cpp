// The kt57sim program: its options, its first line, the device link, and how it ends.

#include "support/ChildProcess.h"
#include "support/ComputerSide.h"
#include "support/TempFolder.h"

#include <csignal>
#include <filesystem>

namespace kt57::test {
namespace {

namespace fs = std::filesystem;

// Full path of the simulator binary, built from the KT57_BIN_DIR macro; SetUp checks that the file
// exists before each test.
const std::string kProgram = std::string(KT57_BIN_DIR) + "/kt57sim";

class ProgramTest : public ::testing::Test {
protected:
    // Fails the test at once with a hint. Without this check, the child's execv would fail and the
    // child would exit with 127, and every test would then fail in a less obvious way.
    void SetUp() override { ASSERT_TRUE(fs::exists(kProgram)) << "build the kt57sim target first"; }

    // kt57sim running with these arguments, in the test's folder.
    ChildProcess kt57sim(const std::vector<std::string>& arguments) const
    {
        // Every run starts in the fixture's temporary folder, so files the program creates by
        // relative path land there.
        return ChildProcess(kProgram, arguments, folder.path());
    }

    // The device path named on the program's first line.
    static std::string servedDevice(ChildProcess& program)
    {
        // The first stdout line must be "kt57sim: serving X", and X is returned. For example,
        // "kt57sim: serving D" gives "D".
        const std::string line = program.readLine(kAnswerLimit);
        const std::string prefix = "kt57sim: serving ";
        EXPECT_TRUE(line.starts_with(prefix)) << line;
        // On a mismatch the non-fatal failure is already recorded, and an empty path is handed
        // back so the test can continue and report further failures.
        return line.starts_with(prefix) ? line.substr(prefix.size()) : std::string();
    }

    TempFolder folder;
};

TEST_F(ProgramTest, HelpDescribesTheOptionsAndExitsZero)
{
    ChildProcess program = kt57sim({"--help"});
    EXPECT_EQ(program.readLine(kAnswerLimit), "Usage: kt57sim [OPTION]...");
    // Only the first line of the help text is checked; reading the rest is left to wait, which
    // collects the remaining output until the pipes close.
    EXPECT_EQ(program.wait(kAnswerLimit).status, 0);
}

TEST_F(ProgramTest, UnknownOptionExitsTwoWithUsage)
{
    // A bad option ends with status 2, which is kept apart from status 1 for an unreadable image
    // in the next test. The usage text follows the error message on stderr.
    const ChildResult run = kt57sim({"--bogus"}).wait(kAnswerLimit);
    EXPECT_TRUE(run.err.starts_with("kt57sim: unknown option: --bogus\n")) << run.err;
    EXPECT_NE(run.err.find("Usage: kt57sim"), std::string::npos);
    EXPECT_EQ(run.status, 2);
}

TEST_F(ProgramTest, ShortImageFileIsRefusedWithAClearMessage)
{
    const fs::path image = folder / "short.k57";
    writeText(image, "too short");
    const ChildResult run = kt57sim({"--image", image}).wait(kAnswerLimit);
    // Exact comparison, including the double space before "File Name", so any change to the
    // message's wording or spacing fails here.
    EXPECT_EQ(run.err, "kt57sim: Problem reading from file  File Name = " + image.string() + "\n");
    EXPECT_EQ(run.status, 1);
}

TEST_F(ProgramTest, ServesTheImageThroughTheLinkUntilSignalledThenRemovesTheLink)
{
    // Both signals must end the program with status 0 and remove the link. Each pass seeds the
    // pattern with the signal number, so the two runs serve different memory.
    for (int signalNumber : {SIGTERM, SIGINT}) {
        MemoryImage memory = patternImage(static_cast<std::uint8_t>(signalNumber));
        const fs::path image = folder / "start.k57";
        writeBytes(image, Bytes(memory.begin(), memory.end()));
        const fs::path link = folder / "radio";
        ChildProcess program = kt57sim({"--image", image, "--link", link});

        const std::string device = servedDevice(program);
        EXPECT_EQ(program.readLine(kAnswerLimit), "kt57sim: linked " + link.string() + " -> " + device);
        // The link is a symlink whose target is exactly the device path announced on the first
        // line.
        EXPECT_EQ(fs::read_symlink(link), device);
        {
            // The port is opened through the link, not the device, and is closed at the end of
            // this block so the program logs the completed read before the signal is sent.
            SlavePort port(link);
            ASSERT_TRUE(port.isOpen());
            EXPECT_EQ(uploadImage(port), memory);
        }
        EXPECT_EQ(program.readLine(kAnswerLimit), "kt57sim: read of the whole memory completed");

        program.signal(signalNumber);
        EXPECT_EQ(program.wait(kAnswerLimit).status, 0) << "signal " << signalNumber;
        // symlink_status is used so that a dangling link would still count as present; plain
        // exists follows the link.
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    }
}

TEST_F(ProgramTest, AnAlignmentSessionIsReportedLineByLine)
{
    // With --once the program exits by itself once the session ends, so wait below expects status
    // 0 without any signal.
    ChildProcess program = kt57sim({"--once"});
    const std::string device = servedDevice(program);
    {
        SlavePort port(device);
        ASSERT_TRUE(uploadImage(port));
        enterAlignment(port);
        // Command '0' with data byte 11 is reported as "tuned to MR channel 12", one more than the
        // byte sent. Each command here takes a one-byte answer, except 0xF1, which takes five.
        alignCommand(port, '0', {11}, 1);
        alignCommand(port, '4', {}, 1);
        // Reported as "adjustment word 37 written: 0x1234": the second data byte gives the word
        // number, and the third and fourth give the value, high byte first.
        alignCommand(port, 0xF1, {0, 37, 0x12, 0x34}, 5);
        alignCommand(port, '6', {}, 1);
    }
    for (const char* line : {"read of the whole memory completed", "alignment mode entered", "tuned to MR channel 12",
                             "transmitter on", "adjustment word 37 written: 0x1234", "transmitter off",
                             "alignment mode left"})
        EXPECT_EQ(program.readLine(kAnswerLimit), std::string("kt57sim: ") + line);
    EXPECT_EQ(program.wait(kAnswerLimit).status, 0);
}

TEST_F(ProgramTest, ATransmitterLeftOnGoesOffWhenTheProgramLetsGoOfTheLine)
{
    // The transmitter is switched on and the port is then closed without the '6' command that
    // turns it off.
    ChildProcess program = kt57sim({"--once"});
    const std::string device = servedDevice(program);
    {
        SlavePort port(device);
        ASSERT_TRUE(uploadImage(port));
        enterAlignment(port);
        alignCommand(port, '4', {}, 1);
        EXPECT_EQ(program.readLine(kAnswerLimit), "kt57sim: read of the whole memory completed");
        EXPECT_EQ(program.readLine(kAnswerLimit), "kt57sim: alignment mode entered");
        EXPECT_EQ(program.readLine(kAnswerLimit), "kt57sim: transmitter on");
    }
    // After the port closes, the program turns the transmitter off and leaves alignment mode on
    // its own, logging both steps in this order.
    EXPECT_EQ(program.readLine(kAnswerLimit), "kt57sim: transmitter off");
    EXPECT_EQ(program.readLine(kAnswerLimit), "kt57sim: alignment mode left");
    EXPECT_EQ(program.wait(kAnswerLimit).status, 0);
}

TEST_F(ProgramTest, OnceEndsAfterADownloadAndSavesTheMemory)
{
    const fs::path saved = folder / "saved.k57";
    ChildProcess program = kt57sim({"--once", "--save", saved});
    const std::string device = servedDevice(program);
    const MemoryImage written = patternImage(11);
    {
        SlavePort port(device);
        ASSERT_TRUE(uploadImage(port));
        // Each of the 32 written blocks must be answered with an ACK.
        EXPECT_EQ(downloadImage(port, written), Bytes(32, kAck));
    }
    EXPECT_EQ(program.wait(kAnswerLimit).status, 0);

    Bytes expected(written.begin(), written.end());
    // The saved file is the 4096-byte memory (32 blocks of 128 bytes) followed by zero bytes up to
    // 4104 bytes.
    expected.resize(4104, 0);
    EXPECT_EQ(readBytes(saved), expected);
}

TEST_F(ProgramTest, OnceEndsAfterAnUploadWhenThePortCloses)
{
    ChildProcess program = kt57sim({"--once"});
    const std::string device = servedDevice(program);
    {
        SlavePort port(device);
        ASSERT_TRUE(uploadImage(port));
    }
    // An upload alone, with no write, still ends a --once run once the port is closed.
    EXPECT_EQ(program.wait(kAnswerLimit).status, 0);
}

} // namespace
} // namespace kt57::test
