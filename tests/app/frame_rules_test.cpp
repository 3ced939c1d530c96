// The main window's plain rules: command enable masks, the clock pane's text and where help goes.

#include "app/CommandMasks.h"
#include "ui/HelpRequests.h"
#include "app/StatusClock.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// One row of the mask table: a command id and whether that command is expected enabled outside
// maintenance mode and inside it.
struct MaskCase {
    int commandId;
    bool normal;
    bool maintenance;
};

TEST(FrameCommandMasks, EnableEachCommandByTheMaskOfItsMode)
{
    // Align is the only row whose normal flag is false. The rows after the group entries are
    // commands outside every group, so their two flags must both be true.
    const MaskCase cases[] = {
        {cmd::FileConfigure, true, true},
        {cmd::System, true, true},
        {cmd::Common, true, true},
        {cmd::VfoAB, true, true},
        {cmd::DtmfMemory, true, true},
        {cmd::Align, false, true},
        {cmd::Upload, true, true},
        {cmd::Download, true, true},
        {cmd::ToolbarUpload, true, true},
        {cmd::ToolbarDownload, true, true},
        {cmd::GetStarted, true, true},
        {cmd::CommonProblems, true, true},
        {cmd::AppAbout, true, true},
        // Outside every group: always enabled
        {cmd::FileNew, true, true},
        {cmd::EditCopy, true, true},
        {cmd::EditPaste, true, true},
        {cmd::ItemFirst + 7, true, true},
    };
    // Each id is checked with both mode flags. Streaming the id into the failure message names the
    // row that failed.
    for (const MaskCase& c : cases) {
        EXPECT_EQ(isCommandEnabled(c.commandId, false), c.normal) << c.commandId;
        EXPECT_EQ(isCommandEnabled(c.commandId, true), c.maintenance) << c.commandId;
    }
}

TEST(FrameStatusClock, HourWithoutLeadingZeroAfterABlankAndMinuteInTwoDigits)
{
    // The blank stays in front even for a two-digit hour, so " 13:40" is one character longer than
    // " 9:05". Midnight is shown as 0, not 12.
    EXPECT_EQ(clockPaneText(9, 5), " 9:05");
    EXPECT_EQ(clockPaneText(13, 40), " 13:40");
    EXPECT_EQ(clockPaneText(0, 0), " 0:00");
}

TEST(FrameHelpRequests, AboutHelpTopicsAndDockingAreasOpenTheContents)
{
    EXPECT_EQ(commandHelpTopic(cmd::GetStarted), 0x18048);
    EXPECT_EQ(commandHelpTopic(cmd::CommonProblems), 0x18049);
    EXPECT_TRUE(opensHelpContents(commandHelpTopic(cmd::AppAbout)));
    EXPECT_TRUE(opensHelpContents(commandHelpTopic(cmd::HelpTopics)));
    // 0x5E81E is accepted and 0x5E81F, one above it, is not, which pins the upper end of the
    // values that open the contents.
    EXPECT_TRUE(opensHelpContents(0x5E81B));
    EXPECT_TRUE(opensHelpContents(0x5E81E));
    EXPECT_FALSE(opensHelpContents(0x5E81F));
    // A command with a topic of its own, such as Get Started, must not fall back to the contents.
    EXPECT_FALSE(opensHelpContents(commandHelpTopic(cmd::GetStarted)));
}

} // namespace
} // namespace kt57
