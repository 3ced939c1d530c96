// An installation into a fresh prefix: every file is there, the desktop entry and the metainfo
// pass their validators, the .K57 file type is known, and the desktop entry's command line runs
// the program in its data folder.

#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

namespace kt57 {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::ChildResult;

// KT57_BIN_DIR is a compile-time definition; its parent folder is the build tree handed to cmake
// --install.
const std::filesystem::path kBuildDir = std::filesystem::path(KT57_BIN_DIR).parent_path();
// Every child process run here must finish within this limit.
constexpr auto kRunLimit = 120s;

// run starts a program in the given folder and waits for it, returning its exit status and
// captured output.
ChildResult run(const std::string& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& folder = std::filesystem::current_path())
{
    return ChildProcess(program, arguments, folder).wait(kRunLimit);
}

class InstallTest : public testing::Test {
protected:
    // The installation runs once for the whole suite, and every test reads the same prefix.
    static void SetUpTestSuite()
    {
        prefix = new test::TempFolder;
        const ChildResult install = run("/usr/bin/env", {"cmake", "--install", kBuildDir.string(), "--prefix",
                                                         prefix->path().string()});
        ASSERT_EQ(install.status, 0) << install.out << install.err;
    }
    static void TearDownTestSuite()
    {
        // Paired with the new in SetUpTestSuite; the pointer is cleared so installed() cannot
        // reach a deleted folder.
        delete prefix;
        prefix = nullptr;
    }

    static std::filesystem::path installed(const std::string& relative) { return prefix->path() / relative; }

    static test::TempFolder* prefix;
};

test::TempFolder* InstallTest::prefix = nullptr;

TEST_F(InstallTest, TheTreeHoldsTheProgramsAndEverythingTheDesktopNeeds)
{
    // Every listed file must exist as a regular file under the prefix.
    for (const char* file : {"bin/kt57win", "bin/kt57", "bin/kt57sim",
                             "share/applications/local.kt57.kt57win.desktop",
                             "share/icons/hicolor/scalable/apps/local.kt57.kt57win.svg",
                             "share/mime/packages/kt57win.xml",
                             "share/metainfo/local.kt57.kt57win.metainfo.xml",
                             "lib/udev/rules.d/60-kt57win-cables.rules",
                             "share/man/man1/kt57win.1", "share/man/man1/kt57.1", "share/man/man1/kt57sim.1"})
        EXPECT_TRUE(std::filesystem::is_regular_file(installed(file))) << file;

    // The cable rule must match each vendor listed, hand the device to the dialout group and set
    // ID_MM_DEVICE_IGNORE so ModemManager leaves the port alone.
    const std::string rule = test::readText(installed("lib/udev/rules.d/60-kt57win-cables.rules"));
    for (const char* vendor : {"0403", "10c4", "067b", "1a86"})  // FTDI, CP210x, PL2303, CH340
        EXPECT_NE(rule.find(std::string("ATTRS{idVendor}==\"") + vendor + "\""), std::string::npos) << vendor;
    EXPECT_NE(rule.find("GROUP=\"dialout\""), std::string::npos);
    EXPECT_NE(rule.find("ENV{ID_MM_DEVICE_IGNORE}=\"1\""), std::string::npos);
}

TEST_F(InstallTest, TheDesktopEntryAndTheMetainfoPassTheirValidators)
{
    const ChildResult desktop =
        run("/usr/bin/env", {"desktop-file-validate", installed("share/applications/local.kt57.kt57win.desktop")});
    EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;
    // A validator can exit with 0 and still print warnings, so the test also requires that neither
    // stream contains "error" or "warning".
    EXPECT_EQ((desktop.out + desktop.err).find("error"), std::string::npos) << desktop.out << desktop.err;
    EXPECT_EQ((desktop.out + desktop.err).find("warning"), std::string::npos) << desktop.out << desktop.err;

    const ChildResult metainfo = run(
        "/usr/bin/env", {"appstreamcli", "validate", "--no-net", installed("share/metainfo/local.kt57.kt57win.metainfo.xml")});
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;
}

TEST_F(InstallTest, K57FilesAreOfTheTypeTheDesktopEntryOpens)
{
    // update-mime-database builds globs2 from the installed package. The test checks that *.k57
    // maps to application/x-kt57-image, the type the desktop entry declares.
    const ChildResult update = run("/usr/bin/env", {"update-mime-database", installed("share/mime").string()});
    ASSERT_EQ(update.status, 0) << update.err;
    EXPECT_NE(test::readText(installed("share/mime/globs2")).find("application/x-kt57-image:*.k57"), std::string::npos);
    const std::string entry = test::readText(installed("share/applications/local.kt57.kt57win.desktop"));
    EXPECT_NE(entry.find("\nMimeType=application/x-kt57-image;\n"), std::string::npos);
    EXPECT_NE(entry.find("\nCategories=Utility;HamRadio;\n"), std::string::npos);
}

// A desktop menu starts the program in the home folder; its settings and default image must
// land in ~/.local/share/kt57win all the same.
TEST_F(InstallTest, TheDesktopEntrysCommandRunsTheProgramInItsDataFolder)
{
    std::smatch exec;
    const std::string entry = test::readText(installed("share/applications/local.kt57.kt57win.desktop"));
    // The capture is whatever stands between the program name and the %f file placeholder, and the
    // test passes it to the installed binary with no file.
    ASSERT_TRUE(std::regex_search(entry, exec, std::regex("\nExec=kt57win ([^\n]*) %f\n")));

    test::TempFolder home;
    // TMPDIR points at a private folder, so this copy's single-instance socket cannot meet another
    // running copy's.
    test::TempFolder sockets;  // the single-instance socket, apart from any other copy's
    test::ScopedEnvironment homeVariable("HOME", home.path().string());
    // With XDG_DATA_HOME unset, the data folder falls back to HOME/.local/share/kt57win.
    test::ScopedEnvironment dataHome("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnvironment temporary("TMPDIR", sockets.path().string());
    // The offscreen Qt platform lets the program start without a display.
    test::ScopedEnvironment platform("QT_QPA_PLATFORM", "offscreen");
    // The program starts in the home folder, as a desktop menu would start it.
    ChildProcess program(installed("bin/kt57win").string(), {exec[1].str()}, home.path());

    const std::filesystem::path dataFolder = home / ".local/share/kt57win";
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // The files appear some time after start, so the test polls every 20 ms for up to 30 s.
    while (!std::filesystem::exists(dataFolder / "KT57default.k57") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "KT57default.k57"));
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "KT57Win.ini"));
    EXPECT_FALSE(std::filesystem::exists(home / "KT57Win.ini"));
    EXPECT_FALSE(std::filesystem::exists(home / "KT57default.k57"));
    // SIGTERM must end the program with exit status 0.
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(kRunLimit).status, 0);
}

} // namespace
} // namespace kt57
