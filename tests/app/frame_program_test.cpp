// The program itself: killed while a message box is open it still writes its settings, a
// second start hands over to the running copy, and the desktop entry's option works in the data
// folder.

#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include "config/IniFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace kt57 {
namespace {

using namespace std::chrono_literals;

// The program under a name of its own, so that the copy it lets run is the test's alone.
class ProgramCopy {
public:
    ProgramCopy() : m_path(m_folder / ("kt57win-test-" + std::to_string(::getpid())))
    {
        const std::filesystem::path built = std::string(KT57_BIN_DIR) + "/kt57win";
        std::error_code error;
        std::filesystem::create_hard_link(built, m_path, error);
        if (error)
            std::filesystem::copy_file(built, m_path);
    }
    std::string path() const { return m_path.string(); }

private:
    test::TempFolder m_folder;
    std::filesystem::path m_path;
};

// The program has read its settings and made its document once the default file is there.
bool waitForStartUp(const std::filesystem::path& folder)
{
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!std::filesystem::exists(folder / "KT57default.k57")) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::optional<std::string> setting(const std::filesystem::path& folder, const std::string& key)
{
    IniFile ini;
    ini.load(folder / "KT57Win.ini");
    return ini.value("Initialize", key);
}

TEST(FrameProgram, EachTerminationSignalClosesItWithTheSettingsWritten)
{
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        test::TempFolder folder;
        // COM 1 names no device: the program waits on its "Problem with COM port" box.
        test::writeText(folder / "KT57Win.ini", "[Ports]\nCOM1=" + (folder / "none").string() + "\n");
        const ProgramCopy kt57win;
        test::ChildProcess program(kt57win.path(), {}, folder.path());
        ASSERT_TRUE(waitForStartUp(folder.path()));
        EXPECT_FALSE(setting(folder.path(), "CX"));
        program.signal(number);
        const test::ChildResult result = program.wait(20s);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(setting(folder.path(), "CX"));
    }
}

TEST(FrameProgram, ASecondStartEndsAtOnceAndTheFirstRunsOn)
{
    test::TempFolder folder;
    test::writeText(folder / "KT57Win.ini", "[Initialize]\nPORT_TYPE=1\n");
    const ProgramCopy kt57win;
    test::ChildProcess first(kt57win.path(), {}, folder.path());
    ASSERT_TRUE(waitForStartUp(folder.path()));

    test::TempFolder elsewhere;
    test::ChildProcess second(kt57win.path(), {}, elsewhere.path());
    EXPECT_EQ(second.wait(20s).status, 0);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "KT57Win.ini"));

    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(20s).status, 0);
}

// As the desktop entry starts it: the settings and the default image go to the data folder,
// made on the first start, never to the folder it was started in.
TEST(FrameProgram, TheDataFolderOptionWorksInTheDataFolder)
{
    test::TempFolder dataHome;
    test::ScopedEnvironment xdgDataHome("XDG_DATA_HOME", dataHome.path().string());
    test::TempFolder home;
    const ProgramCopy kt57win;
    test::ChildProcess program(kt57win.path(), {"--data-folder"}, home.path());
    const std::filesystem::path dataFolder = dataHome / "kt57win";
    ASSERT_TRUE(waitForStartUp(dataFolder));
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "KT57Win.ini"));
    EXPECT_TRUE(test::folderContents(home.path()).empty());
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(20s).status, 0);
}

} // namespace
} // namespace kt57
