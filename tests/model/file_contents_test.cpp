// Whether a file already holds what would be written to it.

#include "model/FileContents.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

TEST(FileContentsTest, OnlyAFileWithExactlyTheseBytesHoldsThem)
{
    test::TempFolder folder;
    // Seven bytes with a NUL inside, so the comparison has to cover the full length and not stop
    // at the terminator.
    test::writeText(folder / "file", std::string("abc\0def", 7));
    std::filesystem::create_directory(folder / "folder");
    std::filesystem::create_symlink(folder / "file", folder / "link");
    const struct {
        const char* name;
        std::string_view contents;
        bool holds;
    } cases[] = {
        {"file", std::string_view("abc\0def", 7), true},
        {"link", std::string_view("abc\0def", 7), true},
        {"file", std::string_view("abc\0deg", 7), false},
        {"file", "abc", false},
        {"missing", "", false},
        {"folder", "", false},
    };
    // The link is followed to its target, and a missing path or a folder holds nothing, not even
    // empty contents.
    for (const auto& c : cases)
        EXPECT_EQ(fileHolds(folder / c.name, c.contents), c.holds) << c.name << " " << c.contents;
}

} // namespace
} // namespace kt57
