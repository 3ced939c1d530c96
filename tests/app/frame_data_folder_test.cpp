// The option of the installed desktop entry: the program works in its data folder.

#include "app/DataFolderStart.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// Members are built in declaration order, so both temporary folders exist before the working
// directory moves into startedIn and XDG_DATA_HOME is pointed at dataHome; the data folder under
// test is therefore dataHome/kt57win.
class DataFolderStartTest : public testing::Test {
protected:
    test::TempFolder startedIn;
    test::TempFolder dataHome;
    test::WorkingDirectory workingDirectory{startedIn.path()};
    test::ScopedEnvironment xdgDataHome{"XDG_DATA_HOME", dataHome.path().string()};
    std::string error;
};

TEST_F(DataFolderStartTest, WithoutTheOptionNothingChanges)
{
    // A lone file name with no option: the call succeeds, the list stays as it was, and no folder
    // is made.
    std::vector<std::string> arguments{"radio.K57"};
    EXPECT_TRUE(enterDataFolderIfAsked(arguments, error));
    EXPECT_EQ(arguments, std::vector<std::string>{"radio.K57"});
    EXPECT_EQ(std::filesystem::current_path(), startedIn.path());
    EXPECT_FALSE(std::filesystem::exists(dataHome / "kt57win"));
}

TEST_F(DataFolderStartTest, TheOptionMakesAndEntersTheDataFolderAndKeepsTheFileFound)
{
    std::vector<std::string> arguments{"--data-folder", "radio.K57"};
    EXPECT_TRUE(enterDataFolderIfAsked(arguments, error)) << error;
    // The option is taken out of the list and the relative name is made absolute against the
    // starting folder, so "radio.K57" still names the same file after the working directory has
    // moved.
    EXPECT_EQ(arguments, std::vector<std::string>{(startedIn / "radio.K57").string()});
    EXPECT_EQ(std::filesystem::current_path(), dataHome / "kt57win");
}

TEST_F(DataFolderStartTest, AFolderThatCannotBeMadeLeavesItWhereItStarted)
{
    // A plain file at dataHome/kt57win stands where the folder must go, so making it fails; the
    // error names that path and the working directory stays where it started.
    test::writeText(dataHome / "kt57win", "a file where the folder would be");
    std::vector<std::string> arguments{"--data-folder", "-m"};
    EXPECT_FALSE(enterDataFolderIfAsked(arguments, error));
    EXPECT_NE(error.find((dataHome / "kt57win").string()), std::string::npos) << error;
    EXPECT_EQ(std::filesystem::current_path(), startedIn.path());
}

} // namespace
} // namespace kt57
