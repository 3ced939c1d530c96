/*
 * Tests SettingsFile, which keeps KT57Win.ini and the program-wide globals g_nPortType, g_nComPort
 * and g_abItemVisible in step. readAtStartUp loads the file, clamps the port values, fills in
 * missing defaults and writes the file only when that changes it. writeColumns and writeAll later
 * store changed globals and the window size, keeping whatever keys the program does not know.
 * comDevicePath and maintenancePasswordHash read the file on demand. The failure tests run a write
 * in a child process under a limit and check that the old file survives whole.
 */
#include "config/SettingsFile.h"

#include "config/IniFile.h"
#include "config/MaintenancePassword.h"
#include "support/ChildRun.h"
#include "support/TempFolder.h"
#include "model/ProgramState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include <unistd.h>

namespace kt57 {
namespace {

using test::readText;
using test::writeText;
using ::testing::ElementsAre;
using ::testing::Each;

class SettingsFileTest : public ::testing::Test {
protected:
    // The globals outlive each test, so every test starts from the reset state.
    void SetUp() override { resetProgramState(); }

    // The file is read back independently of SettingsFile's own copy; load's result is ignored, so
    // a missing file gives an empty IniFile.
    IniFile written() const
    {
        IniFile ini;
        ini.load(iniPath);
        return ini;
    }

    // Members are built in declaration order, and each one after the first is made from the one
    // before it, so these three lines must stay in this order.
    test::TempFolder folder;
    std::filesystem::path iniPath = folder / "KT57Win.ini";
    SettingsFile settings{iniPath};
};

TEST_F(SettingsFileTest, StartUpWithoutAFileCreatesItWithTheDefaults)
{
    // Non-default values are set first, so the test can see start-up overwrite them.
    g_nPortType = 1;
    g_nComPort = 9;
    g_abItemVisible.fill(0);

    ASSERT_TRUE(settings.readAtStartUp());

    EXPECT_EQ(g_nPortType, 0);
    EXPECT_EQ(g_nComPort, 1);
    EXPECT_THAT(g_abItemVisible, Each(1));
    const IniFile ini = written();
    EXPECT_EQ(ini.value("Initialize", "PORT_TYPE"), "0");
    EXPECT_EQ(ini.value("Initialize", "COM_PORT"), "1");
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(ini.value("ITEM", "ITEM" + std::to_string(column)), "1") << column;
    EXPECT_EQ(ini.value("Ports", "COM1"), "/dev/ttyUSB0");
    EXPECT_EQ(ini.value("Ports", "COM16"), "/dev/ttyUSB15");
    EXPECT_EQ(ini.value("Initialize", "MAINT_PASSWORD_SHA256"), std::string(kDefaultMaintenancePasswordSha256));
    EXPECT_EQ(ini.value("Initialize", "CX"), std::nullopt);  // the window size is written only at the end
}

// A file that already says what start-up would write is left alone: no new file, no flush.
TEST_F(SettingsFileTest, ASecondStartUpLeavesTheNormalisedFileAsItIs)
{
    ASSERT_TRUE(settings.readAtStartUp());
    // The file is back-dated by a day, so any rewrite by the second start-up shows even with
    // coarse file timestamps.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(iniPath, old);
    const std::string before = readText(iniPath);

    ASSERT_TRUE(settings.readAtStartUp());
    EXPECT_EQ(std::filesystem::last_write_time(iniPath), old);
    EXPECT_EQ(readText(iniPath), before);

    // One changed column is enough to make writeColumns write the file.
    g_abItemVisible[3] = 0;
    ASSERT_TRUE(settings.writeColumns());
    EXPECT_NE(std::filesystem::last_write_time(iniPath), old) << "a change is written";
}

TEST_F(SettingsFileTest, StartUpNormalisesThePortAndTakesColumnsAsRead)
{
    const struct {
        const char* portType;
        const char* comPort;
        int expectedPortType;
        int expectedComPort;
    } cases[] = {
        {"0", "17", 0, 1}, {"1", "0", 1, 1},   {"5", "16", 0, 16},
        {"-1", "-2", 0, 1}, {"1", "12", 1, 12}, {"x", "", 0, 1},
    };
    for (const auto& c : cases) {
        writeText(iniPath, std::string("[Initialize]\nPORT_TYPE=") + c.portType + "\nCOM_PORT=" + c.comPort +
                               "\n[ITEM]\nITEM2=0\nITEM5=7\n");
        ASSERT_TRUE(settings.readAtStartUp());

        SCOPED_TRACE(std::string(c.portType) + " " + c.comPort);
        EXPECT_EQ(g_nPortType, c.expectedPortType);
        EXPECT_EQ(g_nComPort, c.expectedComPort);
        EXPECT_THAT(g_abItemVisible, ElementsAre(1, 1, 0, 1, 1, 7, 1, 1));
        const IniFile ini = written();
        EXPECT_EQ(ini.intValue("Initialize", "PORT_TYPE", -9), c.expectedPortType);
        EXPECT_EQ(ini.intValue("Initialize", "COM_PORT", -9), c.expectedComPort);
        EXPECT_EQ(ini.value("ITEM", "ITEM5"), "7");
    }
}

TEST_F(SettingsFileTest, WindowSizeIsNeverSmallerThanTheMinimum)
{
    // With no file, the minimum of 835 by 540 is returned. Each side is raised on its own, so
    // CX=1200, CY=541 stays as read.
    EXPECT_EQ(settings.readWindowSize().cx, 835);  // no file
    EXPECT_EQ(settings.readWindowSize().cy, 540);

    writeText(iniPath, "[Initialize]\nCX=400\nCY=300\n");
    EXPECT_EQ(settings.readWindowSize().cx, 835);
    EXPECT_EQ(settings.readWindowSize().cy, 540);

    writeText(iniPath, "[Initialize]\nCX=1200\nCY=541\n");
    EXPECT_EQ(settings.readWindowSize().cx, 1200);
    EXPECT_EQ(settings.readWindowSize().cy, 541);

    // The same minimum applies on writing: a width of 600 is stored as 835, and a height of 900 is
    // kept.
    ASSERT_TRUE(settings.writeAll(WindowSize{600, 900}));
    EXPECT_EQ(written().value("Initialize", "CX"), "835");
    EXPECT_EQ(written().value("Initialize", "CY"), "900");
}

TEST_F(SettingsFileTest, WritesKeepWhatTheProgramDoesNotKnow)
{
    const std::string original = "; my radio\n"
                                 "[Initialize]\n"
                                 "PORT_TYPE=0\n"
                                 "COM_PORT=3\n"
                                 "FUTURE_KEY=abc\n"
                                 "\n"
                                 "[Recent File List]\n"
                                 "File1=/home/pilot/club.K57\n";
    writeText(iniPath, original);

    ASSERT_TRUE(settings.readAtStartUp());
    g_nComPort = 5;
    g_abItemVisible[7] = 0;
    ASSERT_TRUE(settings.writeAll(WindowSize{900, 600}));
    ASSERT_TRUE(settings.writeColumns());

    const std::string text = readText(iniPath);
    // The comment, FUTURE_KEY and the order of lines survive; only COM_PORT is rewritten in place.
    EXPECT_THAT(text, ::testing::StartsWith("; my radio\n[Initialize]\nPORT_TYPE=0\nCOM_PORT=5\nFUTURE_KEY=abc\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\n[Recent File List]\nFile1=/home/pilot/club.K57\n"));
    const IniFile ini = written();
    EXPECT_EQ(ini.value("Initialize", "CX"), "900");
    EXPECT_EQ(ini.value("ITEM", "ITEM7"), "0");
}

TEST_F(SettingsFileTest, ComPortsMapToDevicePaths)
{
    writeText(iniPath, "[Ports]\nCOM3=/dev/ttyS0\nCOM4=\n");
    ASSERT_TRUE(settings.readAtStartUp());

    // COM n defaults to /dev/ttyUSB(n-1); a blank entry falls back to that default, and numbers
    // outside 1..16 give an empty path.
    EXPECT_EQ(settings.comDevicePath(1), "/dev/ttyUSB0");
    EXPECT_EQ(settings.comDevicePath(3), "/dev/ttyS0");    // the user's own stays
    EXPECT_EQ(settings.comDevicePath(4), "/dev/ttyUSB3");  // left blank: the default
    EXPECT_EQ(settings.comDevicePath(16), "/dev/ttyUSB15");
    EXPECT_EQ(settings.comDevicePath(0), "");
    EXPECT_EQ(settings.comDevicePath(17), "");
    EXPECT_EQ(written().value("Ports", "COM3"), "/dev/ttyS0");
    EXPECT_EQ(written().value("Ports", "COM7"), "/dev/ttyUSB6");

    // A path edited while the program runs counts from the next use on.
    writeText(iniPath, "[Ports]\nCOM3=/tmp/pty-for-test\n");
    EXPECT_EQ(settings.comDevicePath(3), "/tmp/pty-for-test");
}

TEST_F(SettingsFileTest, PasswordDigestDefaultsAndIsKeptWhenSet)
{
    EXPECT_EQ(settings.maintenancePasswordHash(), kDefaultMaintenancePasswordSha256);

    // A digest stored in the file is used as read and written back unchanged.
    const std::string own = "588920e05c8099b450e4812cc214fdda3ebd8be51f3b8f0a2c71646f06bd45cd";
    writeText(iniPath, "[Initialize]\nMAINT_PASSWORD_SHA256=" + own + "\n");
    ASSERT_TRUE(settings.readAtStartUp());
    EXPECT_EQ(settings.maintenancePasswordHash(), own);
    EXPECT_EQ(written().value("Initialize", "MAINT_PASSWORD_SHA256"), own);
}

TEST_F(SettingsFileTest, WorkingDirectoryFileIsNamedKT57WinIni)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory is process-wide, so it is restored right after the call. The result is
    // compared with the canonical path, the form current_path reports.
    std::filesystem::current_path(folder.path());
    const SettingsFile here = SettingsFile::inWorkingDirectory();
    std::filesystem::current_path(before);

    EXPECT_EQ(here.path(), std::filesystem::canonical(folder.path()) / "KT57Win.ini");
}

// Runs `write` in a child process under `limit`; the exit code says what happened.
enum ChildOutcome { WriteRefused = 0, WriteSucceeded = 1, CannotSetUp = 2 };

// The limit and the write run in a child process, so dropping privileges or a file size cap never
// touches the test process; the child's exit code carries the ChildOutcome.
template <typename Limit, typename Write>
int runLimited(Limit limit, Write write)
{
    return test::exitStatusInChild([&] {
        // If the limit cannot be applied, the child reports CannotSetUp, and the test is skipped
        // rather than failed.
        if (!limit())
            return static_cast<int>(CannotSetUp);
        return static_cast<int>(write() ? WriteSucceeded : WriteRefused);
    });
}

class SettingsFileFailedWriteTest : public SettingsFileTest {
protected:
    void SetUp() override
    {
        SettingsFileTest::SetUp();
        writeText(iniPath, original);
        // The file itself stays writable, so only the folder or size limit under test can make the
        // write fail.
        std::filesystem::permissions(iniPath, std::filesystem::perms(0644));
    }

    void expectOldFileWhole(int outcome)
    {
        if (outcome == CannotSetUp)
            GTEST_SKIP() << "this machine cannot set up the failure";
        EXPECT_EQ(outcome, WriteRefused);
        EXPECT_EQ(readText(iniPath), original);
        // The folder must hold exactly the one ini file; any extra entry is a leftover temporary
        // file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
            << "a temporary file was left behind";
    }

    const std::string original = "[Initialize]\nPORT_TYPE=1\nCOM_PORT=4\n; keep\n[Other]\nA=B\n";
};

TEST_F(SettingsFileFailedWriteTest, UnwritableFolderLeavesTheOldFileWhole)
{
    // In the child, the process drops to an ordinary user, because a privileged user is not held
    // back by folder permission bits.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));
    expectOldFileWhole(runLimited(test::becomeOrdinaryUser, [&] { return settings.writeAll(WindowSize{}); }));
}

TEST_F(SettingsFileFailedWriteTest, FullDiskLeavesTheOldFileWhole)
{
    // The original lacks the [Ports] and [ITEM] defaults, so start-up must write, and an 8-byte
    // size cap makes that write fail.
    expectOldFileWhole(runLimited([] { return test::limitFileSize(8); }, [&] { return settings.readAtStartUp(); }));
}

} // namespace
} // namespace kt57
