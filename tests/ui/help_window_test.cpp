// The help: which page answers each topic number, the pages themselves and their links, and the
// one window that shows them.

#include "support/gui/HelpWindowFixture.h"

#include "ui/HelpRequests.h"
#include "ui/HelpTopics.h"
#include "ui/HelpWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using HelpWindowTest = test::HelpWindowFixture;
using test::helpBrowser;
using test::helpWindows;
using test::shownHelpPage;

// Reads a page from the help folder in the Qt resources; a page that cannot be opened gives an
// empty string, which fails the checks on its content.
QString pageText(const QString& page)
{
    QFile file(QStringLiteral(":/help/") + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList helpFiles(const QString& pattern)
{
    // Only files in the help folder whose names match the pattern, e.g. "*.html".
    return QDir(QStringLiteral(":/help")).entryList({pattern}, QDir::Files);
}

// The targets of a page's links and style sheets.
QStringList linksOf(const QString& page)
{
    // Static, so the expression is compiled once; it takes the double-quoted value of every href,
    // whether in a link or in a style sheet reference.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    QStringList targets;
    for (const QRegularExpressionMatch& match : href.globalMatch(pageText(page)))
        targets << match.captured(1);
    return targets;
}

TEST(HelpTopicsTest, TopicsOpenThePagesAboutThem)
{
    // Each topic with the page file that should answer it.
    const struct {
        int topic;
        const char* page;
    } cases[] = {
        {0x18048, "get-started.html"},
        {0x18049, "common-problems.html"},
        {0x18052, "configuration.html"},    // F1 in the Configuration dialog and on its command
        {0x10000 + 32825, "upload.html"},
        {0x10000 + 32833, "download.html"},  // the toolbar's Download button
        {0x10000 + 32852, "backups.html"},
        {0x10000 + 32803, "visible.html"},   // View > Item > STEP
        {0x10000 + 57643, "editing.html"},   // Edit > Undo
        {0x20080, "main-window.html"},
        {131174, "system-parameters.html"},
        {131241, "visible.html"},
        {131264, "display-sound.html"},
        {131265, "tx-rx.html"},
        {131266, "key-set.html"},
        {131268, "vfo-a.html"},
        {131269, "vfo-b.html"},
        {300, "column-chn.html"},
        {305, "column-am-step.html"},        // and the AM_STEP picker
        {306, "column-fm-step.html"},        // and the FM_STEP picker
        {310, "column-split.html"},
        {0x1804A, "index.html"},             // the About command: the contents
        {0x5E81C, "index.html"},             // a toolbar docking area
        {311, "no-page.html"},
        {0x10000 + 1, "no-page.html"},
        {0, "no-page.html"},
    };
    // helpPageFor returns only the page's file name.
    for (const auto& c : cases)
        EXPECT_EQ(helpPageFor(c.topic), c.page) << c.topic;
}

TEST(HelpPagesTest, EveryTopicNumberOpensAPageThatExists)
{
    QSet<QString> pages;
    // Asks for every number in three ranges, 0..0xFFFF, 0x10000..0x2FFFF and 0x5E800..0x5E8FF,
    // which hold all the topics above, and collects the distinct pages.
    for (const auto& [first, last] : {std::pair{0, 0xFFFF}, std::pair{0x10000, 0x2FFFF}, std::pair{0x5E800, 0x5E8FF}})
        for (int topic = first; topic <= last; ++topic)
            pages.insert(QString::fromStdString(helpPageFor(topic)));
    // More than 25 distinct pages show that the numbers do not all fall onto a few pages.
    EXPECT_GT(pages.size(), 25);
    for (const QString& page : pages)
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + page)) << page.toStdString();
}

TEST(HelpPagesTest, EveryLinkLeadsToAPageAndEveryPageCanBeReachedFromTheContents)
{
    const QStringList pages = helpFiles(QStringLiteral("*.html"));
    ASSERT_GT(pages.size(), 25);
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_TRUE(pageText(page).contains(QStringLiteral("<title>"))) << "every page has a title";
        for (const QString& target : linksOf(page)) {
            // A colon would mean a scheme such as http: or qrc:; links must be plain names within
            // the help folder.
            EXPECT_FALSE(target.contains(QLatin1Char(':'))) << target.toStdString() << ": pages link to pages only";
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + target)) << target.toStdString();
        }
    }

    // A breadth-first walk from the contents page over .html links only, so style sheets are
    // skipped; the reached set keeps loops between pages from being followed again.
    QSet<QString> reached{QString::fromLatin1(kContentsPage)};
    QStringList toVisit{QString::fromLatin1(kContentsPage)};
    while (!toVisit.isEmpty())
        for (const QString& target : linksOf(toVisit.takeFirst()))
            if (target.endsWith(QStringLiteral(".html")) && !reached.contains(target)) {
                reached.insert(target);
                toVisit << target;
            }
    for (const QString& page : pages) {
        // The page for topics without help is reached by topic number, not by links, so it is left
        // out.
        if (page == QString::fromLatin1(kNoPageForTopic))
            continue;
        EXPECT_TRUE(reached.contains(page)) << page.toStdString() << " cannot be reached from the contents";
    }
}

TEST_F(HelpWindowTest, EveryRequestGoesToTheOneWindowAtItsPage)
{
    showHelpTopic(nullptr, 0x18048);
    showHelpTopic(nullptr, 0x18049);

    const std::vector<QWidget*> windows = helpWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(shownHelpPage(), QStringLiteral("common-problems.html"));
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("KT57 Help - Common Problems"));
    // A word from the page's body shows that the content was loaded, not just the file name set.
    EXPECT_TRUE(helpBrowser(windows[0])->toPlainText().contains(QStringLiteral("dialout")));

    showHelpContents(nullptr);
    ASSERT_EQ(helpWindows().size(), 1u);
    EXPECT_EQ(shownHelpPage(), QStringLiteral("index.html"));
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("KT57 Help - Contents"));
}

TEST_F(HelpWindowTest, LinksAreFollowedWithTheKeyboardAndBackReturns)
{
    showHelpContents(nullptr);
    QTextBrowser* browser = helpBrowser(helpWindows().at(0));
    browser->setFocus();

    // In a text browser Tab moves to the next link, here the first one on the contents page, and
    // Return follows it.
    QTest::keyClick(browser, Qt::Key_Tab);  // the contents' first link: Get Started
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(shownHelpPage(), QStringLiteral("get-started.html"));

    // The back button is the toolbar's first action; after one link has been followed it must be
    // enabled.
    QAction* back = helpWindows().at(0)->findChild<QToolBar*>()->actions().at(0);
    ASSERT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(shownHelpPage(), QStringLiteral("index.html"));
}

TEST_F(HelpWindowTest, CtrlWOrEscapeClosesTheWindow)
{
    // Each shortcut is tried on a freshly opened contents window.
    for (const QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_W), QKeyCombination(Qt::Key_Escape)}) {
        showHelpContents(nullptr);
        QWidget* window = helpWindows().at(0);
        // Waits until the window is on screen, so that the key reaches it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::keyClick(helpBrowser(window), key.key(), key.keyboardModifiers());
        // An empty list means the key closed the window; a failure names the key combination.
        EXPECT_TRUE(helpWindows().empty()) << QKeySequence(key).toString().toStdString();
        // Deletions scheduled by the close are carried out before the next pass opens a window
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace kt57
