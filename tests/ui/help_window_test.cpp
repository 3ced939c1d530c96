// The help window that stands in for the help file's viewer, and what each topic is about.

#include "support/gui/HelpWindowFixture.h"

#include "ui/HelpTopics.h"
#include "ui/HelpWindow.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using HelpWindowTest = test::HelpWindowFixture;

struct TopicCase {
    int topic;
    const char* title;
    const char* about;
};

TEST(HelpTopicsTest, EveryKindOfTopicSaysWhatItIsAbout)
{
    const TopicCase cases[] = {
        {0x18048, "Get Started", "Overview features and options on KT57"},
        {0x18049, "Common Problems", "Most common problems in programming SKY-410 radio"},
        {0x18052, "Configure KT57", "Configure KT57"},
        {0x10000 + 32825, "Upload", "Read data from radio"},
        {0x20080, "Main Window", "The main window: the radio's header and the channel grid"},
        {131241, "Visible", "Choosing the columns the channel grid shows"},
        {303, "Channel grid", "Frequency Receive: the receive frequency in MHz"},
        {310, "Channel grid", "split: simplex or split transmit frequency"},
        {311, "KT57 Help", "No help has been written for this topic."},
        {0x10000 + 1, "KT57 Help", "No help has been written for this topic."},
    };
    for (const TopicCase& c : cases) {
        const HelpTopicText text = describeHelpTopic(c.topic);
        EXPECT_EQ(text.title, c.title) << c.topic;
        EXPECT_EQ(text.about, c.about) << c.topic;
    }
}

TEST_F(HelpWindowTest, EveryRequestGoesToTheOneWindow)
{
    showHelpTopic(nullptr, 0x18048);
    showHelpTopic(nullptr, 0x18049);

    const std::vector<QWidget*> windows = helpWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(textOf(windows[0], "helpHeading"), QStringLiteral("Topic 98377 (0x18049)"));
    EXPECT_EQ(textOf(windows[0], "helpTitle"), QStringLiteral("Common Problems"));

    showHelpContents(nullptr);
    ASSERT_EQ(helpWindows().size(), 1u);
    EXPECT_EQ(textOf(windows[0], "helpTitle"), QStringLiteral("Contents"));
    auto* contents = windows[0]->findChild<QListWidget*>(QStringLiteral("helpContents"));
    ASSERT_EQ(contents->count(), static_cast<int>(helpContentsTopics().size()));
    EXPECT_EQ(contents->item(0)->text(), QStringLiteral("Get Started"));

    emit contents->itemActivated(contents->item(2));
    EXPECT_EQ(textOf(windows[0], "helpHeading"), QStringLiteral("Topic 131200 (0x20080)"));
}

} // namespace
} // namespace kt57
