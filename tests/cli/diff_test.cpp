// kt57 diff: what differs between two .K57 files, with diff's exit status.

#include "cli/support/RunKt57.h"
#include "model/Document.h"
#include "model/ImageLayout.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// Two identical images give status 0 and print nothing, as diff does.
TEST(DiffCommand, TheSameImagePrintsNothing)
{
    const test::TempFolder folder;
    test::writeImageFile(folder / "a.k57", defaultImage());
    test::writeImageFile(folder / "b.k57", defaultImage());
    const test::Kt57Run run = test::runKt57("diff a.k57 b.k57", folder.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(DiffCommand, AChangedChannelSettingAndBytePrintALineEach)
{
    const test::TempFolder folder;
    test::writeImageFile(folder / "a.k57", defaultImage());
    MemoryImage changed = defaultImage();
    // Three changes: a channel's byte, the VFO A/B field and one raw byte.
    changed[layout::kMrChannels + 10] = 0x4B;             // MR 1 on 121.200
    layout::writeField(changed, layout::kVfoAB, 1);
    // A byte that no named setting covers is reported by its address, with old and new values in
    // hex.
    changed[0x0F00] = 0x5B;
    test::writeImageFile(folder / "b.k57", changed);

    const test::Kt57Run run = test::runKt57("diff a.k57 b.k57", folder.path());
    // Status 1 means the files differ.
    EXPECT_EQ(run.status, 1);
    // System parameters are listed before channels, and raw bytes come last.
    EXPECT_EQ(run.out, "System Parameters: VFO A/B: VFO A -> VFO B\n"
                       "MR 1: rx 118.000 -> 121.200\n"
                       "byte 0x0f00: ff -> 5b\n");
    EXPECT_EQ(run.err, "");
}

TEST(DiffCommand, AFileThatCannotBeReadIsTrouble)
{
    const test::TempFolder folder;
    test::writeImageFile(folder / "a.k57", defaultImage());
    const test::Kt57Run run = test::runKt57("diff a.k57 missing.k57", folder.path());
    // Status 2 means trouble. The open error goes to standard error and nothing goes to standard
    // output.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Problem opening file\nFile Name = missing.k57\n");
}

} // namespace
} // namespace kt57
