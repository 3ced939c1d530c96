// Where the program's own folder in the user's data folder is.

#include "config/DataFolder.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::ScopedEnvironment;

TEST(DataFolderTest, FollowsXdgDataHomeElseTheHomeFolder)
{
    const struct {
        std::optional<std::string> xdgDataHome;
        const char* expected;
    } cases[] = {
        {"/data/pilot", "/data/pilot/kt57win"},
        {std::nullopt, "/home/pilot/.local/share/kt57win"},
        {"", "/home/pilot/.local/share/kt57win"},
        {"relative/data", "/home/pilot/.local/share/kt57win"},  // only an absolute path counts
    };
    ScopedEnvironment home("HOME", "/home/pilot");
    for (const auto& c : cases) {
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(dataFolder(), c.expected) << c.xdgDataHome.value_or("(unset)");
        EXPECT_EQ(backupFolder(), std::filesystem::path(c.expected) / "backups");
    }
}

} // namespace
} // namespace kt57
