// The help window that stands in for the help file's viewer, and the About box.

#include "ui/support/DialogsWorld.h"

#include "app/AboutDialog.h"
#include "app/ConfigurationDialog.h"
#include "app/HelpTopics.h"
#include "app/HelpWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// One topic number with the title and description its help should have.
struct TopicCase {
    int topic;
    const char* title;
    const char* about;
};

TEST(HelpTopicsTest, EveryKindOfTopicSaysWhatItIsAbout)
{
    // Topics 311 and 0x10000 + 1 check the fallback text given to topics with no help written.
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
        // Streaming the topic number makes a failure name the case it came from.
        EXPECT_EQ(text.title, c.title) << c.topic;
        EXPECT_EQ(text.about, c.about) << c.topic;
    }
}

class HelpWindowTest : public ::testing::Test {
protected:
    // Closes every help window, hidden ones included, so that each test starts with none.
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("help"))
                window->close();
        // Deletions that closing scheduled are carried out now, so that no old window is still
        // among the top-level widgets when the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Only visible windows count, since a closed window can linger until it is deleted.
    static std::vector<QWidget*> helpWindows()
    {
        std::vector<QWidget*> found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("help") && window->isVisible())
                found.push_back(window);
        return found;
    }
    static QString textOf(QWidget* window, const char* name)
    {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

TEST_F(HelpWindowTest, EveryRequestGoesToTheOneWindow)
{
    // Two requests in a row; finding one window afterwards shows that the second went to the
    // window the first opened.
    showHelpTopic(nullptr, 0x18048);
    showHelpTopic(nullptr, 0x18049);

    const std::vector<QWidget*> windows = helpWindows();
    ASSERT_EQ(windows.size(), 1u);
    // The heading shows the topic in decimal and then in hex: 0x18049 is 98377.
    EXPECT_EQ(textOf(windows[0], "helpHeading"), QStringLiteral("Topic 98377 (0x18049)"));
    EXPECT_EQ(textOf(windows[0], "helpTitle"), QStringLiteral("Common Problems"));

    showHelpContents(nullptr);
    ASSERT_EQ(helpWindows().size(), 1u);
    // windows[0] is still used, as the contents go to the same window.
    EXPECT_EQ(textOf(windows[0], "helpTitle"), QStringLiteral("Contents"));
    auto* contents = windows[0]->findChild<QListWidget*>(QStringLiteral("helpContents"));
    ASSERT_EQ(contents->count(), static_cast<int>(helpContentsTopics().size()));
    EXPECT_EQ(contents->item(0)->text(), QStringLiteral("Get Started"));

    // Emitting the signal stands in for activating the third entry; a heading of 0x20080 (131200)
    // means that entry leads to that topic.
    emit contents->itemActivated(contents->item(2));
    EXPECT_EQ(textOf(windows[0], "helpHeading"), QStringLiteral("Topic 131200 (0x20080)"));
}

TEST_F(HelpWindowTest, F1InTheConfigurationDialogOpensItsTopic)
{
    // The configuration dialog needs a document, settings and a port, which the world provides
    // over a temporary folder.
    test::DialogsWorld world;
    QString heading;
    // The script is registered before the dialog opens, because runConfigurationDialog blocks in
    // the dialog's event loop; the timer runs the script inside that loop.
    test::whenDialogActive(QStringLiteral("configuration"), [&](QWidget& dialog) {
        // The help window is checked right after the key, so F1 must open it before keyClick
        // returns.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        const std::vector<QWidget*> windows = helpWindows();
        if (windows.size() == 1)
            heading = textOf(windows[0], "helpHeading");
        // Cancel ends the modal loop, so that runConfigurationDialog returns.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    });
    AppContext app = world.context();
    runConfigurationDialog(nullptr, app);

    // 0x18052 is 98386; an empty heading means the script never found exactly one help window.
    EXPECT_EQ(heading, QStringLiteral("Topic 98386 (0x18052)"));
}

TEST_F(HelpWindowTest, AboutBoxShowsTheVersionAndF1OpensTheContents)
{
    // Declared out here so that the script can fill them by reference and the checks can run after
    // the dialog has closed.
    QString version, region, product, title;
    QFont versionFont, productFont;
    QString helpTitle;
    test::whenDialogActive(QStringLiteral("about"), [&](QWidget& dialog) {
        title = dialog.windowTitle();
        auto* versionLine = dialog.findChild<QLabel*>(QStringLiteral("versionLine"));
        auto* productLine = dialog.findChild<QLabel*>(QStringLiteral("productLine"));
        version = versionLine->text();
        versionFont = versionLine->font();
        region = dialog.findChild<QLabel*>(QStringLiteral("regionLabel"))->text();
        product = productLine->text();
        productFont = productLine->font();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        const std::vector<QWidget*> windows = helpWindows();
        if (windows.size() == 1)
            helpTitle = textOf(windows[0], "helpTitle");
        // Clicks the first push button found in the about box, which ends its modal loop.
        QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    });
    // Blocks until the script's click closes the box.
    showAboutBox(nullptr);

    EXPECT_EQ(title, QStringLiteral("About"));
    EXPECT_EQ(version, QStringLiteral("KT57 Ver1.0.0w"));
    EXPECT_EQ(region, QStringLiteral("USA"));
    EXPECT_EQ(product, QStringLiteral("SKY-410 Programming Software"));
    EXPECT_EQ(versionFont.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(versionFont.pointSize(), 20);
    EXPECT_EQ(productFont.pointSize(), 10);
    EXPECT_EQ(helpTitle, QStringLiteral("Contents"));
}

} // namespace
} // namespace kt57
